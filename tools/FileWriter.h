// A text file written whole or not at all: the text goes to a temporary file beside the target, which
// replaces the target only when everything has been written and flushed to disk. A writer dropped
// before Commit (an error on the way) removes its temporary, and so does an interrupt (see
// InterruptCleanup.h), so no half-written model is ever left under the target's name or beside it.
// The text is appended as to any TTextOutput (models/TextOutput.h), which hands it on in pieces.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "models/TextOutput.h"

class TFileWriter final : public TTextOutput {
public:
    // Creates the temporary; raises EModelRefused naming the target when it cannot. A file that would
    // grow past MaxSize bytes (the most the program reads, for a model) is refused with EModelRefused
    // when it gets there, and nothing is written.
    explicit TFileWriter(std::string Target, std::uint64_t MaxSize = std::numeric_limits<std::uint64_t>::max());
    ~TFileWriter() override;

    // Writes what is left, flushes the temporary to disk and closes it; it is then complete and
    // Commit only renames it. The writer then holds no open file and no buffer, so a set of many
    // files can wait for their commits together.
    void Close();
    // Closes the temporary if it is still open, renames it to the target and flushes the folder,
    // so that the rename too survives a crash.
    void Commit();
    // Commits every writer in order, or none: when one cannot be committed, the temporaries left are
    // removed and so are the targets already renamed. For targets that did not exist before. Each
    // folder is flushed once, after the last rename.
    static void CommitAllOrNone(std::vector<std::unique_ptr<TFileWriter>>& Writers);

private:
    void Write(std::string_view Text) override;
    void Rename();
    void SyncFolder() const;
    [[noreturn]] void Fail(int Error) const;

    std::string FTarget;
    std::string FTemporary;
    std::uint64_t FMaxSize;
    std::uint64_t FWritten = 0;  // bytes handed to the file so far
    int FFile = -1;
    bool FTemporaryExists = false;  // until the rename has made it the target
};
