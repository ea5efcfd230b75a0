// Data file names that differ from the files on disk only in case, and whole-file reads of data files.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/FileNames.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UnprivilegedUser.h"

TEST(FileNames, NamesCompareIgnoringAsciiAndCyrillicCase)
{
    // Folding covers letter case only: "е" and "ё" stay different letters, and a trailing space
    // counts. A byte that is not valid UTF-8 does not stop the ASCII letter beside it from being
    // folded, as in "a\xFF" and "A\xFF".
    const struct { const char* A; const char* B; bool Same; } cases[] = {
        {"Дверь6.bmp", "дверь6.bmp", true},
        {"ДВЕРЬ6.BMP", "дверь6.bmp", true},
        {"Копия Ступенька2.bmp", "копия ступенька2.BMP", true},
        {"Ёлка.gms", "ёлка.gms", true},
        {"Tor3.gms", "tor3.GMS", true},
        {"Дверь6.bmp", "Дверь7.bmp", false},
        {"Дверь6.bmp", "Дверь6.bmp ", false},
        {"е.bmp", "ё.bmp", false},
        {"\xD0", "\xD1", false},  // broken sequences are compared byte for byte
        {"a\xFF", "A\xFF", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " / " + c.B);
        EXPECT_EQ(SameNameIgnoringCase(c.A, c.B), c.Same);
    }
}

TEST(FileNames, TheExactNameWinsAndAnotherCaseIsFoundWhenItIsMissing)
{
    TempFolder folder;
    folder.Write("Дверь6.bmp", "upper");
    EXPECT_EQ(ResolveFileName(folder.Path("Дверь6.bmp")), folder.Path("Дверь6.bmp"));
    EXPECT_EQ(ResolveFileName(folder.Path("дверь6.bmp")), folder.Path("Дверь6.bmp"));
    EXPECT_EQ(ResolveFileName(folder.Path("Окно.bmp")), folder.Path("Окно.bmp")) << "nothing matches: the name as given";

    // From here two files differ only in case, which needs a case-sensitive file system. Each
    // exact name must reach its own file. "ДВЕРЬ6.bmp" matches neither exactly, so byte order
    // decides: "Д" is D0 94 and "д" is D0 B4, which puts "Дверь6.bmp" first.
    folder.Write("дверь6.bmp", "lower");
    TFileBytes contents;
    ASSERT_EQ(ReadWholeFile(folder.Path("Дверь6.bmp"), contents), 0);
    EXPECT_EQ(contents.View(), "upper");
    ASSERT_EQ(ReadWholeFile(folder.Path("дверь6.bmp"), contents), 0);
    EXPECT_EQ(contents.View(), "lower");
    ASSERT_EQ(ReadWholeFile(folder.Path("ДВЕРЬ6.bmp"), contents), 0);
    EXPECT_EQ(contents.View(), "upper") << "of several matches, the first in byte order";
}

TEST(FileNames, ARelativeNameIsLookedUpInTheCurrentFolder)
{
    TempFolder folder;
    folder.Write("Диван.gms", "sofa");
    // The current folder belongs to the whole process, so it is put back before the results are
    // checked; the error is kept in a variable until then.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Folder());
    TFileBytes contents;
    const int error = ReadWholeFile("диван.GMS", contents);
    std::filesystem::current_path(previous);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(contents.View(), "sofa");
}

TEST(FileNames, ReadFailuresGiveTheirError)
{
    TempFolder folder;
    TFileBytes contents;
    // Fills contents with "old" first, so that the empty view after the next call shows that a
    // failed read drops the earlier bytes.
    ASSERT_EQ(ReadWholeFile(folder.Write("present", "old"), contents), 0);
    EXPECT_EQ(ReadWholeFile(folder.Path("missing"), contents), ENOENT);
    EXPECT_TRUE(contents.View().empty());
    EXPECT_EQ(ReadWholeFile(folder.Folder().string(), contents), EISDIR);
    EXPECT_EQ(ReadWholeFile(folder.Path("missing/x"), contents), ENOENT);
    // 300 bytes is over the 255 that common Linux file systems allow for one name.
    EXPECT_EQ(ReadWholeFile(folder.Path(std::string(300, 'x')), contents), ENAMETOOLONG);
    // The link names itself, so following it never arrives at a file.
    EXPECT_EQ(ReadWholeFile(folder.Link("loop", "loop"), contents), ELOOP);

    folder.Write("locked", "secret");
    // Other users may pass through the folder but not list it. Without the right to pass through,
    // EACCES would come from the folder and say nothing about the file's own permissions.
    std::filesystem::permissions(folder.Folder(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    std::filesystem::permissions(folder.Path("locked"), std::filesystem::perms::none);
    // Root reads files whatever their permission bits say, so the read runs as another user. The
    // answer comes back as one string, the error number, a space and the bytes read; nothing after
    // the space means that nothing was read.
    EXPECT_EQ(AsUnprivilegedUser([&] {
                  TFileBytes locked;
                  return std::to_string(ReadWholeFile(folder.Path("locked"), locked)) + " " + std::string(locked.View());
              }),
              std::to_string(EACCES) + " ");
}

TEST(FileNames, OnlyRegularFilesAreReadAndNothingElseIsWaitedFor)
{
    TempFolder folder;
    ASSERT_EQ(mkfifo(folder.Path("silent").c_str(), 0600), 0);
    // A writer that stays open and writes nothing: reading would wait for ever.
    const int writer = open(folder.Path("silent").c_str(), O_RDWR);
    // Opening a named pipe for both reading and writing returns at once on Linux, where opening it
    // only for writing would wait for a reader.
    ASSERT_GE(writer, 0);
    // With no writer at all, even an ordinary open for reading would wait.
    ASSERT_EQ(mkfifo(folder.Path("no writer").c_str(), 0600), 0);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Ten bytes fit in the pipe's buffer, so this write does not block; the same ten are counted
    // again after the loop.
    ASSERT_EQ(write(ends[1], "piped text", 10), 10);
    // What kind of file it is decides, not what reading would give: /dev/null would end at once
    // and is still refused. The pipe is reached by name through /proc/self/fd, so its read end
    // must stay open until the loop is done.
    const struct { const char* Name; std::string File; } cases[] = {
        {"a link to /dev/zero, which never ends", folder.Link("zero", "/dev/zero")},
        {"a link to /dev/urandom", folder.Link("random", "/dev/urandom")},
        {"a named pipe with a silent writer", folder.Path("silent")},
        {"a named pipe without a writer", folder.Path("no writer")},
        {"a pipe holding text", "/proc/self/fd/" + std::to_string(ends[0])},
        {"a link to a link to /dev/null", folder.Link("null twice", folder.Link("null", "/dev/null"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFileBytes contents;
        EXPECT_EQ(ReadWholeFile(c.File, contents), ENODEV);
        EXPECT_TRUE(contents.View().empty());
    }
    char left[16];
    EXPECT_EQ(read(ends[0], left, sizeof left), 10) << "nothing was read from the pipe";
    close(ends[0]);
    close(ends[1]);
    close(writer);

    // A link to a regular file is read like the file.
    TFileBytes contents;
    folder.Write("target", "linked text");
    EXPECT_EQ(ReadWholeFile(folder.Link("link", folder.Path("target")), contents), 0);
    EXPECT_EQ(contents.View(), "linked text");
}

TEST(FileNames, FilesOfEverySizeReadWholeAndLargeOnesAreMapped)
{
    constexpr std::size_t Megabyte = 1 << 20;
    TempFolder folder;
    // The sizes stand on both sides of the limit for mapping: 1048575 bytes are copied and 1048576
    // are mapped. The last two are not whole numbers of pages, so their mappings end partway
    // through a page.
    for (std::size_t size : {std::size_t(0), std::size_t(1), Megabyte - 1, Megabyte, Megabyte + 12345, 3 * Megabyte + 1}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        // i * 7 alone would repeat every 256 bytes; adding i / 251 shifts the pattern, so a block
        // read from the wrong place shows. Byte 0 is 0, while byte 256 is (1792 + 1) & 0xFF = 1.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
        const std::string file = folder.Write("data " + std::to_string(size), bytes);
        TFileBytes contents;
        ASSERT_EQ(ReadWholeFile(file, contents), 0);
        EXPECT_EQ(contents.View().size(), size);
        EXPECT_TRUE(contents.View() == bytes);

        // The process's memory map lists the file while it is mapped.
        EXPECT_EQ(ReadWholeFile("/proc/self/maps").find(file) != std::string::npos, size >= Megabyte);

        // A moved-to object keeps the bytes, and the map lets go of the file with the last owner.
        TFileBytes moved = std::move(contents);
        EXPECT_TRUE(moved.View() == bytes);
        // Assigning an empty object releases the bytes moved held, and with them the mapping.
        moved = TFileBytes();
        EXPECT_EQ(ReadWholeFile("/proc/self/maps").find(file), std::string::npos);
    }
}

namespace {
// The size and resident size, in kB, of the process's mapping of File, from /proc/self/smaps; both 0
// when the file is not mapped.
std::pair<std::uint64_t, std::uint64_t> MappingOf(const std::string& File)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    // Carries the answer from a mapping's first line to the field lines below it, until the next
    // mapping starts.
    bool inFile = false;
    // Sums, because one file may appear as several mappings.
    std::uint64_t size = 0, resident = 0;
    while (std::getline(smaps, line)) {
        // A mapping's first line starts with its address range; its fields follow, one a line.
        if (line.find('-') < line.find(' ') && line.find(' ') != std::string::npos && std::isxdigit(line[0]))
            inFile = line.size() >= File.size() && line.compare(line.size() - File.size(), File.size(), File) == 0;
        else if (inFile && line.rfind("Size:", 0) == 0)
            size += std::stoull(line.substr(5));
        else if (inFile && line.rfind("Rss:", 0) == 0)
            resident += std::stoull(line.substr(4));
    }
    return {size, resident};
}
}  // namespace

TEST(FileNames, AReadTakesOnlyTheStartItAsksForAndMapsWithoutReadingPagesIn)
{
    constexpr std::uint64_t Megabyte = 1 << 20;
    TempFolder folder;
    // 20 GB that take no disk: a few bytes, then zeros.
    const std::string file = folder.Write("huge", "start of the file");
    // The shift is done in 64 bits, since 20 << 30 does not fit in a 32-bit int.
    std::filesystem::resize_file(file, std::uint64_t(20) << 30);
    TDataFile huge;
    ASSERT_EQ(huge.Open(file), 0);
    EXPECT_EQ(huge.Size(), std::uint64_t(20) << 30);

    TFileBytes contents;
    ASSERT_EQ(huge.ReadStart(5, contents), 0);
    EXPECT_EQ(contents.View(), "start");
    EXPECT_EQ(MappingOf(file).first, 0u) << "a short start is copied";

    ASSERT_EQ(huge.ReadStart(3 * Megabyte, contents), 0);
    // Asks only for the size: looking at any byte would bring its page in and spoil the check for
    // zero resident memory that follows.
    ASSERT_EQ(contents.View().size(), 3 * Megabyte);
    EXPECT_EQ(MappingOf(file), std::make_pair(std::uint64_t(3 * 1024), std::uint64_t(0)))
        << "three megabytes are mapped, and no page is read in before it is looked at";
    EXPECT_EQ(contents.View().substr(0, 17), "start of the file");
    // The last byte lies in the zeros added by resize_file and touches the mapping's last page, as
    // the line above touched its first.
    EXPECT_EQ(contents.View().back(), '\0');
    EXPECT_LE(MappingOf(file).second, 1024u) << "the pages looked at, and a few around them";

    // A whole file is mapped the same way, not read in at once.
    const std::string large = folder.Write("large", "");
    std::filesystem::resize_file(large, 64 * Megabyte);
    ASSERT_EQ(ReadWholeFile(large, contents), 0);
    // 64 MB is 65536 kB in the map, and again only the size is looked at before the resident size
    // is checked.
    EXPECT_EQ(contents.View().size(), 64 * Megabyte);
    EXPECT_EQ(MappingOf(large), std::make_pair(std::uint64_t(64 * 1024), std::uint64_t(0)));

    // A start longer than the file is the whole file.
    ASSERT_EQ(huge.Open(folder.Write("small", "twelve bytes")), 0);
    // The same TDataFile now stands for the second file. Asking for 1000 bytes of a 12-byte file
    // succeeds and gives 12, with no error and no padding.
    ASSERT_EQ(huge.ReadStart(1000, contents), 0);
    EXPECT_EQ(contents.View(), "twelve bytes");
}
