#include "assets/Png.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace {

constexpr int BytesPerPixel = 4;
constexpr std::uint8_t FilterSub = 1;
constexpr std::size_t MinRun = 3, MaxRun = 258;  // the lengths a deflate match can have

void PutBig32(std::vector<std::uint8_t>& Out, std::uint32_t V)
{
    for (int Shift = 24; Shift >= 0; Shift -= 8) Out.push_back(static_cast<std::uint8_t>(V >> Shift));
}

std::uint32_t Crc32(const std::uint8_t* Data, std::size_t Size)
{
    static const std::array<std::uint32_t, 256> Table = [] {
        std::array<std::uint32_t, 256> T{};
        for (std::uint32_t N = 0; N < 256; ++N) {
            std::uint32_t C = N;
            for (int K = 0; K < 8; ++K) C = (C & 1) ? 0xEDB88320u ^ (C >> 1) : C >> 1;
            T[N] = C;
        }
        return T;
    }();
    std::uint32_t C = 0xFFFFFFFFu;
    for (std::size_t I = 0; I < Size; ++I) C = Table[(C ^ Data[I]) & 0xFF] ^ (C >> 8);
    return C ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& Data)
{
    std::uint32_t A = 1, B = 0;
    for (std::uint8_t Byte : Data) {
        A = (A + Byte) % 65521;
        B = (B + A) % 65521;
    }
    return (B << 16) | A;
}

// Deflate's bits go out least significant first; its Huffman codes most significant first.
class TBitWriter {
public:
    void Bits(std::uint32_t Value, int Count)
    {
        for (int I = 0; I < Count; ++I) Bit((Value >> I) & 1);
    }
    void Code(std::uint32_t Code, int Length)
    {
        for (int I = Length - 1; I >= 0; --I) Bit((Code >> I) & 1);
    }
    std::vector<std::uint8_t> Finish()
    {
        if (Used > 0) Out.push_back(Pending);
        return std::move(Out);
    }

private:
    void Bit(std::uint32_t B)
    {
        Pending = static_cast<std::uint8_t>(Pending | (B << Used));
        if (++Used == 8) {
            Out.push_back(Pending);
            Pending = 0;
            Used = 0;
        }
    }
    std::vector<std::uint8_t> Out;
    std::uint8_t Pending = 0;
    int Used = 0;
};

// A symbol of the fixed literal/length alphabet.
void PutSymbol(TBitWriter& W, int Symbol)
{
    if (Symbol < 144) W.Code(0x30 + Symbol, 8);
    else if (Symbol < 256) W.Code(0x190 + (Symbol - 144), 9);
    else if (Symbol < 280) W.Code(Symbol - 256, 7);
    else W.Code(0xC0 + (Symbol - 280), 8);
}

// A copy of the previous byte, Length times (3..258).
void PutRun(TBitWriter& W, std::size_t Length)
{
    static constexpr std::array<int, 29> Base = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> Extra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int Code = 28;
    while (Base[Code] > static_cast<int>(Length)) --Code;
    PutSymbol(W, 257 + Code);
    W.Bits(static_cast<std::uint32_t>(Length) - Base[Code], Extra[Code]);
    W.Code(0, 5);  // distance code 0: one byte back
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& Data)
{
    TBitWriter W;
    W.Bits(1, 1);  // the last block
    W.Bits(1, 2);  // fixed codes
    std::size_t I = 0;
    while (I < Data.size()) {
        PutSymbol(W, Data[I]);
        std::size_t Run = 0;
        while (I + 1 + Run < Data.size() && Run < MaxRun && Data[I + 1 + Run] == Data[I]) ++Run;
        if (Run >= MinRun) {
            PutRun(W, Run);
            I += 1 + Run;
        } else {
            ++I;
        }
    }
    PutSymbol(W, 256);  // end of block
    return W.Finish();
}

std::vector<std::uint8_t> ZlibStream(const std::vector<std::uint8_t>& Data)
{
    std::vector<std::uint8_t> Out = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
    const std::vector<std::uint8_t> Compressed = Deflate(Data);
    Out.insert(Out.end(), Compressed.begin(), Compressed.end());
    PutBig32(Out, Adler32(Data));
    return Out;
}

std::vector<std::uint8_t> FilteredRows(const TRgbaImage& Image)
{
    const std::size_t Stride = static_cast<std::size_t>(Image.Width) * BytesPerPixel;
    std::vector<std::uint8_t> Out;
    Out.reserve((Stride + 1) * Image.Height);
    for (int Y = 0; Y < Image.Height; ++Y) {
        const std::uint8_t* Row = Image.Bytes.data() + Stride * Y;
        Out.push_back(FilterSub);
        for (std::size_t X = 0; X < Stride; ++X) {
            const std::uint8_t Left = X >= BytesPerPixel ? Row[X - BytesPerPixel] : 0;
            Out.push_back(static_cast<std::uint8_t>(Row[X] - Left));
        }
    }
    return Out;
}

void PutChunk(std::vector<std::uint8_t>& Out, std::string_view Type, const std::vector<std::uint8_t>& Data)
{
    PutBig32(Out, static_cast<std::uint32_t>(Data.size()));
    const std::size_t TypeAt = Out.size();
    Out.insert(Out.end(), Type.begin(), Type.end());
    Out.insert(Out.end(), Data.begin(), Data.end());
    PutBig32(Out, Crc32(Out.data() + TypeAt, Out.size() - TypeAt));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TRgbaImage& Image)
{
    std::vector<std::uint8_t> Out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> Header;
    PutBig32(Header, static_cast<std::uint32_t>(Image.Width));
    PutBig32(Header, static_cast<std::uint32_t>(Image.Height));
    Header.insert(Header.end(), {8, 6, 0, 0, 0});  // 8 bits a sample, RGBA, deflate, filtered, not interlaced
    PutChunk(Out, "IHDR", Header);
    PutChunk(Out, "IDAT", ZlibStream(FilteredRows(Image)));
    PutChunk(Out, "IEND", {});
    return Out;
}
