// A text file written whole or not at all. The text goes to a file without a name in the target's
// folder (O_TMPFILE), which gets the target's name only when everything has been written and flushed
// to disk, so that no signal, not even SIGKILL, and no power cut leaves a half-written file with a
// name. Where the file system cannot make a file without a name, the text goes to a named temporary
// beside the target, renamed to it at the end; a writer dropped before Commit (an error on the way)
// removes it, and so does an interrupt (see InterruptCleanup.h). An existing target is replaced in
// one rename. The text is appended as to any TTextOutput (models/TextOutput.h), which hands it on in
// pieces.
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

    // Writes what is left, flushes the file to disk, gives it a temporary name if it has none (it is
    // whole now) and closes it; Commit then only renames it. The writer then holds no open file and
    // no buffer, so a set of many files can wait for their commits together.
    void Close();
    // Writes what is left and flushes the file to disk if it is still open, gives it the target's
    // name and flushes the folder, so that the name too survives a crash.
    void Commit();
    // Commits every writer in order, or none: when one cannot be committed, the temporaries left are
    // removed and so are the targets already renamed. For targets that did not exist before. Each
    // folder is flushed once, after the last rename.
    static void CommitAllOrNone(std::vector<std::unique_ptr<TFileWriter>>& Writers);

private:
    void Write(std::string_view Text) override;
    void FlushToDisk();
    void NameTemporary();
    void CloseFile();
    void GiveTargetName();
    void SyncFolder() const;
    [[noreturn]] void Fail(int Error) const;

    std::string FTarget;
    std::string FTemporary;  // the named temporary's path, once there is one
    std::uint64_t FMaxSize;
    std::uint64_t FWritten = 0;  // bytes handed to the file so far
    int FFile = -1;
    bool FUnnamed = false;          // the open file has no name
    bool FTemporaryExists = false;  // until the rename has made it the target
};
