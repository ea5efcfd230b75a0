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

// Walks the text line by line as tinyobjloader does (a line ends at LF, CR LF or a lone CR) and calls
// Visit(line number, rest of the line) for every statement Keyword, a keyword being the first word
// of its line followed by a blank. Returns the line at which Visit first returns true, or 0.
template <class Visitor>
std::int64_t FindStatement(std::string_view Text, std::string_view Keyword, Visitor Visit)
{
    std::int64_t line = 0;
    std::size_t position = 0;
    while (position < Text.size()) {
        ++line;
        const std::size_t end = std::min(Text.find_first_of("\r\n", position), Text.size());
        std::string_view content = Text.substr(position, end - position);
        position = end + (Text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        while (!content.empty() && IsBlank(content.front())) content.remove_prefix(1);
        if (content.size() > Keyword.size() && content.compare(0, Keyword.size(), Keyword) == 0 &&
            IsBlank(content[Keyword.size()]) && Visit(line, content.substr(Keyword.size())))
            return line;
    }
    return 0;
}

std::size_t CornerCount(std::string_view Rest)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < Rest.size(); ++i)
        if (!IsBlank(Rest[i]) && (i == 0 || IsBlank(Rest[i - 1]))) ++count;
    return count;
}

std::string Located(const std::string& Name, std::int64_t Line)
{
    return Line > 0 ? Name + ":" + std::to_string(Line) : Name;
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
    if (ReadWholeFile(Name, file.Bytes) != 0) {
        // The program's reader raises its own message for a file it cannot open.
        TGmsReader reader(Name);
        throw EInOutError("File access denied", Name);
    }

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
