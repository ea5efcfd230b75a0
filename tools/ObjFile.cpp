#include "tools/ObjFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "models/GmsTextCursor.h"
#include "platform/Exceptions.h"
#include "platform/FileNames.h"
#include "tools/ToolErrors.h"

namespace {
bool IsBlank(char C) { return C == ' ' || C == '\t'; }

// What a corner names, in the order of "v/vt/vn".
enum TCornerPart { Vertex, TextureCoordinate, Normal };
constexpr const char* PartNames[3] = {"vertex", "texture coordinate", "normal"};

// A corner as written: "v", "v/vt", "v//vn" or "v/vt/vn", each an integer. Given says which parts
// the word has.
struct TWrittenCorner {
    std::array<std::int32_t, 3> Numbers{};
    std::array<bool, 3> Given{};
};

bool ParsePart(std::string_view Word, TCornerPart Part, TWrittenCorner& Corner)
{
    Corner.Given[Part] = true;
    return ParseIntegerToken(Word, Corner.Numbers[Part]);
}

bool ParseCorner(std::string_view Word, TWrittenCorner& Corner)
{
    const std::size_t first = Word.find('/');
    if (!ParsePart(Word.substr(0, first), Vertex, Corner)) return false;
    if (first == std::string_view::npos) return true;
    const std::size_t second = Word.find('/', first + 1);
    const std::string_view texture = Word.substr(first + 1, std::min(second, Word.size()) - first - 1);
    // "v//vn" has no texture coordinate.
    if (!(texture.empty() && second != std::string_view::npos) && !ParsePart(texture, TextureCoordinate, Corner))
        return false;
    return second == std::string_view::npos || ParsePart(Word.substr(second + 1), Normal, Corner);
}

// The words of a statement after its keyword, one at a time: Next gives the next, or false at the end
// of the line or, where comments count, at a word that starts with "#".
class TWords {
public:
    TWords(std::string_view Rest, bool StopAtComment) : FRest(Rest), FStopAtComment(StopAtComment) {}
    bool Next(std::string_view& Word)
    {
        const std::size_t start = FRest.find_first_not_of(" \t");
        if (start == std::string_view::npos || (FStopAtComment && FRest[start] == '#')) return false;
        const std::size_t end = std::min(FRest.find_first_of(" \t", start), FRest.size());
        Word = FRest.substr(start, end - start);
        FRest.remove_prefix(end);
        return true;
    }

private:
    std::string_view FRest;
    bool FStopAtComment;
};

// The statements of numbers: how many they need, and which of them are kept (x y z, or u v with w = 0).
struct TNumbersRule {
    std::string_view Keyword;
    std::size_t Minimum;
    std::string_view Names;
    TCornerPart Part;
};
constexpr TNumbersRule NumbersRules[] = {
    {"v", 3, "x y z", Vertex}, {"vt", 2, "u v", TextureCoordinate}, {"vn", 3, "x y z", Normal}};

// The statements whose words are corners: faces, which the tool reads, and polylines and points, whose
// corners are checked alike so that a file naming what it does not have is not half read.
struct TCornersRule {
    std::string_view Keyword;
    const char* Word;
};
constexpr TCornersRule CornersRules[] = {{"f", "a corner"}, {"l", "a point"}, {"p", "a point"}};

// The largest polygon the tool takes. Many OBJ readers keep a polygon's corner count in a byte, so a
// larger one would not read the same elsewhere; split it in the modelling tool.
constexpr std::size_t MaxCorners = 255;

// The keyword of a statement is the first word of its line, followed by a blank.
bool IsStatement(std::string_view Content, std::string_view Keyword)
{
    return Content.size() > Keyword.size() && Content.compare(0, Keyword.size(), Keyword) == 0 &&
           IsBlank(Content[Keyword.size()]);
}

class TObjReader {
public:
    explicit TObjReader(TObjFile& File) : FFile(File) {}

    // Reads the file's text, line by line.
    void Read(std::string_view Text)
    {
        std::size_t position = 0;
        while (position < Text.size()) {
            ++FLine;
            const std::size_t end = std::min(Text.find_first_of("\r\n", position), Text.size());
            std::string_view content = Text.substr(position, end - position);
            position = end + (Text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
            while (!content.empty() && IsBlank(content.front())) content.remove_prefix(1);
            Statement(content);
        }
    }

private:
    void Statement(std::string_view Content)
    {
        for (const TNumbersRule& rule : NumbersRules)
            if (IsStatement(Content, rule.Keyword)) {
                Numbers(rule, Content.substr(rule.Keyword.size()));
                return;
            }
        for (const TCornersRule& rule : CornersRules)
            if (IsStatement(Content, rule.Keyword)) {
                Corners(rule, Content.substr(rule.Keyword.size()));
                return;
            }
    }

    void Numbers(const TNumbersRule& Rule, std::string_view Rest)
    {
        float kept[3] = {0, 0, 0};
        std::size_t count = 0;
        TWords words(Rest, true);
        for (std::string_view word; words.Next(word); ++count) {
            float value = 0;
            if (!ParseRealToken(word, value)) NotA(Rule.Keyword, word, "a number");
            if (count < Rule.Minimum) kept[count] = value;
        }
        if (count < Rule.Minimum)
            Refuse("A \"" + std::string(Rule.Keyword) + "\" line needs at least " + std::to_string(Rule.Minimum) +
                   " numbers (" + std::string(Rule.Names) + "); this one has " + std::to_string(count));

        std::vector<TVector3f>& values = Rule.Part == Vertex ? FFile.Vertices
                                         : Rule.Part == Normal ? FFile.Normals
                                                               : FFile.TexVertices;
        TObjLines& lines = Rule.Part == Vertex ? FFile.VertexLines
                           : Rule.Part == Normal ? FFile.NormalLines
                                                 : FFile.TexVertexLines;
        if (values.size() == std::size_t(MaxGmsCount) && lines.BeyondBound == 0) lines.BeyondBound = FLine;
        if (lines.NotFinite == 0 && !(std::isfinite(kept[0]) && std::isfinite(kept[1]) && std::isfinite(kept[2])))
            lines.NotFinite = FLine;
        values.push_back({kept[0], kept[1], kept[2]});
    }

    void Corners(const TCornersRule& Rule, std::string_view Rest)
    {
        const bool face = Rule.Keyword == "f";
        const std::size_t first = FFile.Corners.size();
        std::size_t count = 0;
        TWords words(Rest, false);
        for (std::string_view word; words.Next(word); ++count) {
            TWrittenCorner corner;
            if (!ParseCorner(word, corner)) NotA(Rule.Keyword, word, std::string(Rule.Word) + ": v, v/vt, v//vn or v/vt/vn");
            TObjCorner resolved;
            std::int32_t* indices[3] = {&resolved.Vertex, &resolved.TexVertex, &resolved.Normal};
            for (const TCornerPart part : {Vertex, TextureCoordinate, Normal}) {
                if (!corner.Given[part]) continue;
                const std::int32_t number = corner.Numbers[part];
                const std::int64_t before = std::int64_t(PartCount(part));
                if (number <= 0) {
                    const std::string named = "The \"" + std::string(Rule.Keyword) + "\" line names " + PartNames[part] +
                                              " " + std::to_string(number);
                    if (number == 0) Refuse(named + "; OBJ numbers count from 1, or back from -1");
                    if (-std::int64_t(number) > before)
                        Refuse(named + ", counting back past the first; the file has " + std::to_string(before) +
                               " before this line");
                }
                // A number beyond the file's count is kept as it is, for the caller to refuse.
                *indices[part] = std::int32_t(number > 0 ? std::int64_t(number) - 1 : before + number);
            }
            if (face) FFile.Corners.push_back(resolved);
        }
        if (!face) return;
        if (count < 3) Refuse("A face has fewer than three corners");
        if (count > MaxCorners)
            Refuse("A face has more than " + std::to_string(MaxCorners) + " corners; split it into smaller polygons");
        FFile.Faces.push_back({first, count, FLine});
    }

    std::size_t PartCount(TCornerPart Part) const
    {
        return Part == Vertex ? FFile.Vertices.size() : Part == Normal ? FFile.Normals.size() : FFile.TexVertices.size();
    }

    [[noreturn]] void Refuse(const std::string& Message) const { throw EModelRefused(Message, FFile.Where(FLine)); }
    [[noreturn]] void NotA(std::string_view Keyword, std::string_view Word, const std::string& What) const
    {
        Refuse("The \"" + std::string(Keyword) + "\" line holds \"" + std::string(Word) + "\", which is not " + What);
    }

    TObjFile& FFile;
    std::int64_t FLine = 0;
};
}  // namespace

std::string TObjFile::Where(std::int64_t Line) const { return Line > 0 ? Name + ":" + std::to_string(Line) : Name; }

TObjFile ReadObjFile(const std::string& Name)
{
    TObjFile file;
    file.Name = Name;
    TFileBytes bytes;
    // A file that cannot be opened gets the program's own message.
    if (const int error = ReadWholeFile(Name, bytes); error != 0) throw EInOutError(OpenErrorMessage(error), Name);
    TObjReader(file).Read(bytes.View());
    return file;
}
