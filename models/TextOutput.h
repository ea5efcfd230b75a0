// Text written piece by piece, with the numbers a model file holds: integers in decimal, floats in the
// shortest form that reads back as the same float (std::to_chars, whatever the locale). The text is
// buffered here, in one place, and handed on in pieces of about FlushSize bytes to where it goes: a
// string in memory (TStringOutput) or a file (walkthrough-model's TFileWriter), so a model of a million
// triangles never needs its whole text in memory on its way to a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TTextOutput {
public:
    static constexpr std::size_t FlushSize = std::size_t(1) << 20;

    virtual ~TTextOutput() = default;
    TTextOutput(const TTextOutput&) = delete;
    TTextOutput& operator=(const TTextOutput&) = delete;

    void Append(std::string_view Text);
    void Append(char C);
    void Append(std::int64_t Value);
    void Append(float Value);

protected:
    TTextOutput() = default;
    // Hands what is buffered to Write and empties the buffer.
    void Flush();
    // Gives the buffer's memory back, for an output that is done.
    void ReleaseBuffer();

private:
    // Takes the next piece of the text. What it raises goes to the caller of the Append or Flush that
    // handed the piece on.
    virtual void Write(std::string_view Text) = 0;
    void FlushWhenFull()
    {
        if (FBuffer.size() >= FlushSize) Flush();
    }

    std::string FBuffer;
};

// Text kept whole in memory.
class TStringOutput final : public TTextOutput {
public:
    // Everything appended so far.
    const std::string& Text();

private:
    void Write(std::string_view Text) override;

    std::string FText;
};
