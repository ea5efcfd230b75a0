#include "tools/ObjFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <istream>
#include <streambuf>

#include "models/GmsReader.h"
#include "platform/Exceptions.h"
#include "tools/ToolErrors.h"

namespace {
// tinyobjloader reads from a stream; this one reads the file's bytes where they already are.
class TBytesBuffer : public std::streambuf {
public:
    explicit TBytesBuffer(std::string_view Bytes)
    {
        // The get area is only read from.
        char* first = const_cast<char*>(Bytes.data());
        setg(first, first, first + Bytes.size());
    }
};

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

std::string Located(const std::string& Name, std::int64_t Line)
{
    return Line > 0 ? Name + ":" + std::to_string(Line) : Name;
}

// Walks the text line by line as tinyobjloader does (a line ends at LF, CR LF or a lone CR) and calls
// Visit(line number, line without its leading blanks) for every line. Returns the line at which Visit
// first returns true, or 0.
template <class Visitor>
std::int64_t FindLine(std::string_view Text, Visitor Visit)
{
    std::int64_t line = 0;
    std::size_t position = 0;
    while (position < Text.size()) {
        ++line;
        const std::size_t end = std::min(Text.find_first_of("\r\n", position), Text.size());
        std::string_view content = Text.substr(position, end - position);
        position = end + (Text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        while (!content.empty() && IsBlank(content.front())) content.remove_prefix(1);
        if (Visit(line, content)) return line;
    }
    return 0;
}

// The keyword of a statement is the first word of its line, followed by a blank.
bool IsStatement(std::string_view Content, std::string_view Keyword)
{
    return Content.size() > Keyword.size() && Content.compare(0, Keyword.size(), Keyword) == 0 &&
           IsBlank(Content[Keyword.size()]);
}

// Calls Visit(line number, rest of the line) for every statement Keyword; returns the line at which
// Visit first returns true, or 0.
template <class Visitor>
std::int64_t FindStatement(std::string_view Text, std::string_view Keyword, Visitor Visit)
{
    return FindLine(Text, [&](std::int64_t line, std::string_view content) {
        return IsStatement(content, Keyword) && Visit(line, content.substr(Keyword.size()));
    });
}

// The words of a statement after its keyword, up to a comment ("#") if it has one. tinyobjloader
// reads a face, a polyline or points to the line's end, a "#" too, so their words are all of them.
std::vector<std::string_view> Words(std::string_view Rest, bool StopAtComment = true)
{
    std::vector<std::string_view> words;
    std::size_t position = 0;
    while (true) {
        position = Rest.find_first_not_of(" \t", position);
        if (position == std::string_view::npos || (StopAtComment && Rest[position] == '#')) return words;
        const std::size_t end = std::min(Rest.find_first_of(" \t", position), Rest.size());
        words.push_back(Rest.substr(position, end - position));
        position = end;
    }
}

bool IsNumber(std::string_view Word)
{
    float value;
    return ParseGmsReal(Word, value);
}

// What a corner names, in the order of "v/vt/vn", and how many of each the lines before a statement
// give: a negative number counts back from its own line.
enum TPart { Vertex, TextureCoordinate, Normal };
constexpr const char* PartNames[3] = {"vertex", "texture coordinate", "normal"};
using TPartCounts = std::array<std::int64_t, 3>;

// A corner of a face, or a point of a polyline or of a "p" statement: "v", "v/vt", "v//vn" or
// "v/vt/vn", each an integer. Given says which parts the word has.
struct TCorner {
    std::array<std::int32_t, 3> Numbers{};
    std::array<bool, 3> Given{};
};

bool ParsePart(std::string_view Word, TPart Part, TCorner& Corner)
{
    Corner.Given[Part] = true;
    return ParseGmsInteger(Word, Corner.Numbers[Part]);
}

bool ParseCorner(std::string_view Word, TCorner& Corner)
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

// tinyobjloader reads a word that is not a number as 0, or as the number it begins with, and a
// missing number as 0: such a statement would give a model the file does not describe.
struct TNumbersRule {
    std::string_view Keyword;
    std::size_t Minimum;
    std::string_view Names;
    TPart Part;
};
constexpr TNumbersRule NumbersRules[] = {
    {"v", 3, "x y z", Vertex}, {"vt", 2, "u v", TextureCoordinate}, {"vn", 3, "x y z", Normal}};

// The statements whose words are corners: a face, a polyline and points. The tool draws only faces,
// but tinyobjloader reads the numbers of all three. Where one is 0 or counts back past the first, it
// gives up on the file or reads a texture coordinate or normal as absent, depending on its version;
// the tool refuses such numbers itself, in its own words.
struct TCornersRule {
    std::string_view Keyword;
    const char* Word;
};
constexpr TCornersRule CornersRules[] = {{"f", "a corner"}, {"l", "a point"}, {"p", "a point"}};

// tinyobjloader keeps a polygon's corner count in a byte: a face of 256 corners or more would be
// read with the wrong count, and the faces after it out of step; one of fewer than three it drops.
constexpr std::size_t MaxCorners = 255;

// Checks one line; Before counts the vertices, texture coordinates and normals of the lines before it,
// and grows by what this line gives.
void CheckStatement(const std::string& Name, std::int64_t Line, std::string_view Content, TPartCounts& Before)
{
    const auto refuse = [&](const std::string& Message) { throw EModelRefused(Message, Located(Name, Line)); };
    const auto notA = [&](std::string_view Keyword, std::string_view Word, std::string_view What) {
        refuse("The \"" + std::string(Keyword) + "\" line holds \"" + std::string(Word) + "\", which is not " +
               std::string(What));
    };
    for (const TNumbersRule& rule : NumbersRules) {
        if (!IsStatement(Content, rule.Keyword)) continue;
        const std::vector<std::string_view> words = Words(Content.substr(rule.Keyword.size()));
        for (const std::string_view word : words)
            if (!IsNumber(word)) notA(rule.Keyword, word, "a number");
        if (words.size() < rule.Minimum)
            refuse("A \"" + std::string(rule.Keyword) + "\" line needs at least " + std::to_string(rule.Minimum) +
                   " numbers (" + std::string(rule.Names) + "); this one has " + std::to_string(words.size()));
        ++Before[rule.Part];
        return;
    }
    for (const TCornersRule& rule : CornersRules) {
        if (!IsStatement(Content, rule.Keyword)) continue;
        const std::string statement = "The \"" + std::string(rule.Keyword) + "\" line";
        const std::vector<std::string_view> words = Words(Content.substr(rule.Keyword.size()), false);
        for (const std::string_view word : words) {
            TCorner corner;
            if (!ParseCorner(word, corner)) notA(rule.Keyword, word, std::string(rule.Word) + ": v, v/vt, v//vn or v/vt/vn");
            for (const TPart part : {Vertex, TextureCoordinate, Normal}) {
                const std::int32_t number = corner.Numbers[part];
                if (!corner.Given[part] || number > 0) continue;
                const std::string named = statement + " names " + PartNames[part] + " " + std::to_string(number);
                if (number == 0) refuse(named + "; OBJ numbers count from 1, or back from -1");
                if (-std::int64_t(number) > Before[part])
                    refuse(named + ", counting back past the first; the file has " + std::to_string(Before[part]) +
                           " before this line");
            }
        }
        if (rule.Keyword == "f" && words.size() < 3) refuse("A face has fewer than three corners");
        if (rule.Keyword == "f" && words.size() > MaxCorners)
            refuse("A face has more than " + std::to_string(MaxCorners) + " corners; split it into smaller polygons");
        return;
    }
}

// What the checks above leave to tinyobjloader (a negative joint in a "vw" line) it words itself,
// ending with "line N.)".
std::int64_t LineInMessage(const std::string& Message)
{
    const std::size_t at = Message.rfind("line ");
    if (at == std::string::npos) return 0;
    std::int64_t line = 0;
    std::from_chars(Message.data() + at + 5, Message.data() + Message.size(), line);
    return line;
}
}  // namespace

std::string TObjFile::Where(std::string_view Keyword, std::size_t Index) const
{
    std::size_t seen = 0;
    return Located(Name, FindStatement(Bytes.View(), Keyword, [&](std::int64_t, std::string_view) { return seen++ == Index; }));
}

TObjFile ReadObjFile(const std::string& Name)
{
    TObjFile file;
    file.Name = Name;
    // A file that cannot be opened gets the program's own message.
    if (const int error = ReadWholeFile(Name, file.Bytes); error != 0) throw EInOutError(OpenErrorMessage(error), Name);

    TPartCounts before{};
    FindLine(file.Bytes.View(), [&](std::int64_t line, std::string_view content) {
        CheckStatement(Name, line, content, before);
        return false;
    });

    TBytesBuffer buffer(file.Bytes.View());
    std::istream stream(&buffer);
    std::vector<tinyobj::material_t> materials;
    std::string warnings, errors;
    // No triangulation here: the faces are split later, keeping each polygon's corner order. Without
    // a material reader, "mtllib" lines are passed over.
    const bool read = tinyobj::LoadObj(&file.Attrib, &file.Shapes, &materials, &warnings, &errors, &stream, nullptr,
                                       /*triangulate=*/false, /*default_vcols_fallback=*/false);
    if (!read) {
        while (!errors.empty() && (errors.back() == '\n' || errors.back() == '.')) errors.pop_back();
        throw EModelRefused("Cannot read the file as OBJ: " + errors, Located(Name, LineInMessage(errors)));
    }
    return file;
}
