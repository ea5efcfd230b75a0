#include "tools/ObjFile.h"

#include <algorithm>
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

// The words of a statement after its keyword, up to a comment ("#") if it has one.
std::vector<std::string_view> Words(std::string_view Rest)
{
    std::vector<std::string_view> words;
    std::size_t position = 0;
    while (true) {
        position = Rest.find_first_not_of(" \t", position);
        if (position == std::string_view::npos || Rest[position] == '#') return words;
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

// "v", "v/vt", "v//vn" or "v/vt/vn", each an integer (negative ones count back from the end).
bool IsCorner(std::string_view Word)
{
    std::int32_t number;
    const std::size_t first = Word.find('/');
    if (first == std::string_view::npos) return ParseGmsInteger(Word, number);
    const std::size_t second = Word.find('/', first + 1);
    const std::string_view vertex = Word.substr(0, first);
    const std::string_view texture = Word.substr(first + 1, std::min(second, Word.size()) - first - 1);
    const bool textureOk = ParseGmsInteger(texture, number) || (texture.empty() && second != std::string_view::npos);
    if (!ParseGmsInteger(vertex, number) || !textureOk) return false;
    return second == std::string_view::npos || ParseGmsInteger(Word.substr(second + 1), number);
}

// tinyobjloader reads a word that is not a number as 0, or as the number it begins with, and a
// missing number as 0: such a statement would give a model the file does not describe.
struct TNumbersRule {
    std::string_view Keyword;
    std::size_t Minimum;
    std::string_view Names;
};
constexpr TNumbersRule NumbersRules[] = {{"v", 3, "x y z"}, {"vt", 2, "u v"}, {"vn", 3, "x y z"}};

void CheckStatement(const std::string& Name, std::int64_t Line, std::string_view Content)
{
    const auto refuse = [&](const std::string& Message) { throw EModelRefused(Message, Located(Name, Line)); };
    const auto notA = [&](std::string_view Keyword, std::string_view Word, const char* What) {
        refuse("The \"" + std::string(Keyword) + "\" line holds \"" + std::string(Word) + "\", which is not " + What);
    };
    for (const TNumbersRule& rule : NumbersRules) {
        if (!IsStatement(Content, rule.Keyword)) continue;
        const std::vector<std::string_view> words = Words(Content.substr(rule.Keyword.size()));
        for (const std::string_view word : words)
            if (!IsNumber(word)) notA(rule.Keyword, word, "a number");
        if (words.size() < rule.Minimum)
            refuse("A \"" + std::string(rule.Keyword) + "\" line needs at least " + std::to_string(rule.Minimum) +
                   " numbers (" + std::string(rule.Names) + "); this one has " + std::to_string(words.size()));
        return;
    }
    if (IsStatement(Content, "f"))
        for (const std::string_view word : Words(Content.substr(1)))
            if (!IsCorner(word)) notA("f", word, "a corner: v, v/vt, v//vn or v/vt/vn");
}

std::size_t CornerCount(std::string_view Rest)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < Rest.size(); ++i)
        if (!IsBlank(Rest[i]) && (i == 0 || IsBlank(Rest[i - 1]))) ++count;
    return count;
}

// tinyobjloader keeps a polygon's corner count in a byte: a face of 256 corners or more would be
// read with the wrong count, and the faces after it out of step.
constexpr std::size_t MaxCorners = 255;

void RefuseFaceSize(const TObjFile& File, bool TooMany)
{
    const std::int64_t line = FindStatement(File.Bytes.View(), "f", [&](std::int64_t, std::string_view rest) {
        const std::size_t corners = CornerCount(rest);
        return TooMany ? corners > MaxCorners : corners < 3;
    });
    throw EModelRefused(TooMany ? "A face has more than 255 corners; split it into smaller polygons"
                                : "A face has fewer than three corners",
                        Located(File.Name, line));
}

// tinyobjloader ends its errors with "(line N.)".
std::int64_t LineInMessage(const std::string& Message)
{
    const std::size_t at = Message.rfind("line ");
    if (at == std::string::npos) return 0;
    std::int64_t line = 0;
    std::from_chars(Message.data() + at + 5, Message.data() + Message.size(), line);
    return line;
}

bool CornerCountsAdd(const tinyobj::mesh_t& Mesh)
{
    std::size_t corners = 0;
    for (const unsigned char count : Mesh.num_face_vertices) corners += count;
    return corners == Mesh.indices.size();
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

    FindLine(file.Bytes.View(), [&](std::int64_t line, std::string_view content) {
        CheckStatement(Name, line, content);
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
    if (warnings.find("Degenerated face") != std::string::npos) RefuseFaceSize(file, false);
    for (const tinyobj::shape_t& shape : file.Shapes)
        if (!CornerCountsAdd(shape.mesh)) RefuseFaceSize(file, true);
    return file;
}
