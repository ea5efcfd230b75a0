/*
 * Builds test inputs in memory, as model text and as BMP files, and describes the first difference
 * between two lists of vertices or faces. The model builders write their sections through the two
 * row writers. The bitmap builders turn a picture into stored rows and a table of masks or
 * colours, then have BmpHeaders put the headers in front. The 24-bit builder instead uses the
 * asset writer and patches its result. Numbers in the files are stored low byte first, and
 * pictures must have at least one row and rows of equal length.
 */
#include "tests/models/Fixtures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "assets/Bitmap.h"

namespace {
void Rows(std::ostringstream& Out, const std::vector<GmsTriple>& Triples)
{
    for (const GmsTriple& t : Triples) Out << t.X << ' ' << t.Y << ' ' << t.Z << '\n';
}
void Rows(std::ostringstream& Out, const std::vector<GmsFace>& Faces)
{
    for (const GmsFace& f : Faces) Out << f.A << ' ' << f.B << ' ' << f.C << '\n';
}
}  // namespace

// The counts come from the vertices and faces alone. The normals are written as given, so a caller
// can make a file whose normals do not match its counts.
std::string GmsObject(const std::vector<GmsTriple>& Vertices, const std::vector<GmsFace>& Faces,
                      const std::vector<GmsTriple>& FaceNormals, const std::vector<GmsTriple>& VertexNormals)
{
    std::ostringstream out;
    out << "New object\nnumverts numfaces\n" << Vertices.size() << ' ' << Faces.size() << '\n';
    out << "Mesh vertices:\n";
    Rows(out, Vertices);
    out << "end vertices\nMesh faces:\n";
    Rows(out, Faces);
    out << "end faces\nMesh face normals:\n";
    Rows(out, FaceNormals);
    out << "end face normals\nMesh vertex normals:\n";
    Rows(out, VertexNormals);
    out << "end vertex normals\n";
    return out.str();
}

std::string GmsTriangle()
{
    // Face corners count from 1, so {1, 2, 3} names all three vertices. There is one normal for
    // the face and one for each corner.
    return GmsObject({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}, {{0, 0, 1}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
}

std::string GmsTexture(const std::vector<GmsTriple>& TexVertices, const std::vector<GmsFace>& TexFaces)
{
    std::ostringstream out;
    out << "New Texture:\nnumtverts numtvfaces\n" << TexVertices.size() << ' ' << TexFaces.size() << '\n';
    out << "Texture vertices:\n";
    Rows(out, TexVertices);
    out << "end texture vertices\nTexture faces:\n";
    Rows(out, TexFaces);
    out << "end texture faces\n";
    return out.str();
}

namespace {
std::string Text(const TVector3f& T)
{
    std::ostringstream out;
    // Nine significant digits tell any two floats apart, so a message never shows two different
    // values as the same text.
    out.precision(9);
    out << '(' << T.X << ", " << T.Y << ", " << T.Z << ')';
    return out.str();
}
std::string Text(const TFace& F)
{
    return '(' + std::to_string(F.A) + ", " + std::to_string(F.B) + ", " + std::to_string(F.C) + ')';
}
// Compares bit patterns, so 0 and -0 differ and a value off by one last bit is caught.
bool Same(const TVector3f& A, const TVector3f& B)
{
    return std::bit_cast<std::uint32_t>(A.X) == std::bit_cast<std::uint32_t>(B.X) &&
           std::bit_cast<std::uint32_t>(A.Y) == std::bit_cast<std::uint32_t>(B.Y) &&
           std::bit_cast<std::uint32_t>(A.Z) == std::bit_cast<std::uint32_t>(B.Z);
}
bool Same(const TFace& A, const TFace& B) { return A.A == B.A && A.B == B.B && A.C == B.C; }

// Returns an empty text when the lists are equal. The element type selects the matching Same and
// Text overloads above.
template <class T>
std::string Difference(const std::vector<T>& Expected, const std::vector<T>& Actual)
{
    // The sizes are compared first, because the loop uses one index for both lists.
    if (Expected.size() != Actual.size())
        return std::to_string(Expected.size()) + " expected, " + std::to_string(Actual.size()) + " read";
    for (std::size_t i = 0; i < Expected.size(); ++i)
        if (!Same(Expected[i], Actual[i]))
            return "entry " + std::to_string(i) + ": expected " + Text(Expected[i]) + ", read " + Text(Actual[i]);
    return "";
}
}  // namespace

std::string FirstDifference(const std::vector<TVector3f>& Expected, const std::vector<TVector3f>& Actual)
{
    return Difference(Expected, Actual);
}
std::string FirstDifference(const std::vector<TFace>& Expected, const std::vector<TFace>& Actual)
{
    return Difference(Expected, Actual);
}

std::vector<TVector3f> AwkwardFloats()
{
    using Limits = std::numeric_limits<float>;
    // Values that are easily lost in conversion: the limits, the smallest denormal, negative zero
    // and the neighbour of 1. 16777217 is 2^24 + 1, which a float cannot hold and rounds to
    // 16777216.
    std::vector<float> values = {0.1f, 1.0f / 3, -0.0f, 16777216.0f, 16777217.0f, 1e-7f, Limits::max(), Limits::lowest(),
                                 Limits::min(), Limits::denorm_min(), std::nextafter(1.0f, 2.0f), 123456.789f};
    // The seed is fixed and the generator's sequence is set by the standard, so each run gets the
    // same values.
    std::mt19937 random(12);
    while (values.size() < 30000) {
        // Random bits reach all exponents, where a random number from a range would favour the
        // large ones. Infinities and NaNs are dropped.
        const float value = std::bit_cast<float>(std::uint32_t(random()));
        if (std::isfinite(value)) values.push_back(value);
    }
    std::vector<TVector3f> triples;
    // The 30000 values make exactly 10000 triples.
    for (std::size_t i = 0; i + 2 < values.size(); i += 3) triples.push_back({values[i], values[i + 1], values[i + 2]});
    return triples;
}

TGmsModel AwkwardModel(std::vector<TFace> Faces)
{
    TGmsFrame frame;
    frame.Vertices = AwkwardFloats();
    frame.VertexNormals = frame.Vertices;
    // The number of faces must be read before the next line moves the list away.
    frame.FaceNormals.assign(Faces.size(), frame.Vertices.back());
    frame.Faces = std::move(Faces);
    TGmsModel model;
    model.Frames.push_back(std::move(frame));
    return model;
}

namespace {
void Put16(std::string& Out, unsigned Value)
{
    Out += static_cast<char>(Value & 0xFF);
    Out += static_cast<char>((Value >> 8) & 0xFF);
}
void Put32(std::string& Out, std::uint32_t Value)
{
    Put16(Out, Value & 0xFFFF);
    Put16(Out, Value >> 16);
}
std::string LittleEndian32(std::uint32_t Value)
{
    std::string out;
    Put32(out, Value);
    return out;
}
// 14 bytes of file header, 4 for the header's size and 4 for the width make 22.
constexpr std::size_t HeightOffset = 22;  // in the information header, after the file header and the width
void PutColour(std::string& Out, std::uint32_t Rgb)
{
    Out += static_cast<char>(Rgb & 0xFF);          // blue
    Out += static_cast<char>((Rgb >> 8) & 0xFF);   // green
    Out += static_cast<char>((Rgb >> 16) & 0xFF);  // red
}
}  // namespace

std::string BmpHeaders(int Width, int Height, int Bits, std::uint32_t Compression, std::uint32_t ColoursUsed,
                       const std::string& Table, const std::string& PixelData)
{
    // The pixels start after both headers and the table: a table of 12 bytes puts them at 66.
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(Table.size());
    std::string out = "BM";
    Put32(out, offset + static_cast<std::uint32_t>(PixelData.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(Width));
    // The cast keeps the bits of a negative number, so a negative height would be stored in two's
    // complement.
    Put32(out, static_cast<std::uint32_t>(Height));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(Bits));
    Put32(out, Compression);
    Put32(out, static_cast<std::uint32_t>(PixelData.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, ColoursUsed);
    Put32(out, 0);
    return out + Table + PixelData;
}

namespace {

// Each entry takes four bytes: blue, green, red and a zero.
std::string PaletteTable(const std::vector<std::uint32_t>& Palette)
{
    std::string table;
    for (std::uint32_t colour : Palette) {
        PutColour(table, colour);
        table += '\0';
    }
    return table;
}

// Takes the length of one row, not of all the data. A row of 10 bytes gets 2 zeros and a row of 12
// gets none.
void PadRow(std::string& Out, std::size_t RowBytes)
{
    while (RowBytes++ % 4 != 0) Out += '\0';
}

// Colours are listed in the order they first appear, from the top row down. Nothing limits their
// number, so the caller's picture must fit the bit depth: 2 colours for 1 bit, 16 for 4.
std::vector<std::uint32_t> PaletteOf(const Picture& Rows)
{
    std::vector<std::uint32_t> palette;
    for (const auto& row : Rows)
        for (std::uint32_t colour : row)
            if (std::find(palette.begin(), palette.end(), colour) == palette.end()) palette.push_back(colour);
    return palette;
}

// A colour not in the palette would give the index after the last; the callers pass the palette of
// the same picture, so it is found. Callers convert the result to unsigned char, since an index
// above 127 may be negative as a char.
char IndexIn(const std::vector<std::uint32_t>& Palette, std::uint32_t Colour)
{
    return static_cast<char>(std::find(Palette.begin(), Palette.end(), Colour) - Palette.begin());
}
}  // namespace

std::string Bmp24(const Picture& Rows, bool TopDown)
{
    const int width = static_cast<int>(Rows[0].size());
    const int height = static_cast<int>(Rows.size());
    TRgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        // The writer stores its row 0 first: the bottom row, or the top one for a top-down file.
        const auto& row = Rows[static_cast<std::size_t>(TopDown ? y : height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = row[static_cast<std::size_t>(x)];
            image.At(x, y) = Rgb(int(colour >> 16) & 0xFF, int(colour >> 8) & 0xFF, int(colour) & 0xFF);
        }
    }
    const std::vector<std::uint8_t> bytes = EncodeBmp24(image);
    // For a top-down picture of three rows, the four bytes of the height become FD FF FF FF, which
    // is -3.
    std::string file(bytes.begin(), bytes.end());
    // A negative height says the rows are stored top row first.
    if (TopDown) file.replace(HeightOffset, 4, LittleEndian32(static_cast<std::uint32_t>(-height)));
    return file;
}

std::string Bmp32(const Picture& Rows)
{
    std::string data;
    // Four bytes a pixel keep each row a multiple of four, so no padding is needed.
    for (auto row = Rows.rbegin(); row != Rows.rend(); ++row)
        for (std::uint32_t colour : *row) {
            PutColour(data, colour);
            data += '\0';
        }
    return BmpHeaders(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()), 32, 0, 0, "", data);
}

std::string Bmp565(const Picture& Rows)
{
    std::string data;
    for (auto row = Rows.rbegin(); row != Rows.rend(); ++row) {
        // Green keeps six bits and the others five, hence its shift of 10: 0xFFFF00 becomes 31, 63
        // and 0, packed as 0xFFE0.
        for (std::uint32_t colour : *row)
            Put16(data, ((colour >> 19) & 0x1F) << 11 | ((colour >> 10) & 0x3F) << 5 | ((colour >> 3) & 0x1F));
        PadRow(data, row->size() * 2);
    }
    std::string masks;
    // Compression 3 tells the reader to take the channels from these masks, which must come in the
    // order red, green, blue.
    Put32(masks, 0xF800);
    Put32(masks, 0x07E0);
    Put32(masks, 0x001F);
    return BmpHeaders(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()), 16, 3, 0, masks, data);
}

std::string BmpPalette(const Picture& Rows, int Bits)
{
    const std::vector<std::uint32_t> palette = PaletteOf(Rows);
    std::string data;
    for (auto row = Rows.rbegin(); row != Rows.rend(); ++row) {
        std::size_t bytes = 0;
        // Each turn makes one byte from 8 / Bits pixels. Ten pixels at one bit take two bytes,
        // which are then padded to four.
        for (std::size_t x = 0; x < row->size(); x += 8 / Bits, ++bytes) {
            unsigned packed = 0;
            for (int k = 0; k < 8 / Bits; ++k) {
                // Places past the end of the row are filled with index 0.
                const unsigned index = x + k < row->size() ? static_cast<unsigned char>(IndexIn(palette, (*row)[x + k])) : 0;
                // The leftmost pixel takes the highest bits: at 4 bits, indices 1 and 2 give 0x12.
                packed |= index << (8 - Bits * (k + 1));
            }
            data += static_cast<char>(packed);
        }
        PadRow(data, bytes);
    }
    return BmpHeaders(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()), Bits, 0,
                   static_cast<std::uint32_t>(palette.size()), PaletteTable(palette), data);
}

std::string BmpRle(const Picture& Rows, int Bits)
{
    const std::vector<std::uint32_t> palette = PaletteOf(Rows);
    std::string data;
    for (auto row = Rows.rbegin(); row != Rows.rend(); ++row) {
        for (std::size_t x = 0; x < row->size();) {
            // A run is a count byte and a colour byte, so it stops at 255. It starts at 1, because
            // a count of 0 introduces the end marks below.
            std::size_t run = 1;
            while (x + run < row->size() && (*row)[x + run] == (*row)[x] && run < 255) ++run;
            const auto index = static_cast<unsigned char>(IndexIn(palette, (*row)[x]));
            data += static_cast<char>(run);
            // In the 4-bit form the two halves of the byte alternate along the run, so one colour
            // needs its index in both. Two pixels of index 1 are stored as 02 11.
            data += static_cast<char>(Bits == 4 ? (index << 4 | index) : index);
            x += run;
        }
        // The length is given because both bytes are zero and would otherwise make an empty text.
        // The mark ends the row, so no padding follows.
        data += std::string("\0\0", 2);  // end of line
    }
    data += std::string("\0\1", 2);  // end of bitmap
    // Compression 2 is the 4-bit run-length form and 1 the 8-bit one.
    return BmpHeaders(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()), Bits, Bits == 4 ? 2 : 1,
                   static_cast<std::uint32_t>(palette.size()), PaletteTable(palette), data);
}
