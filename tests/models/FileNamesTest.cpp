// Data file names that differ from the files on disk only in case.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/FileNames.h"
#include "tests/models/Fixtures.h"

TEST(FileNames, NamesCompareIgnoringAsciiAndCyrillicCase)
{
    // Case is ignored in two-byte UTF-8 letters as well as in ASCII, but different letters stay
    // different, as do names with a trailing space. In the last row the letter still matches in
    // either case beside a byte that is not valid UTF-8.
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

    // From here two files differ only in case, which needs a case-sensitive file system.
    folder.Write("дверь6.bmp", "lower");
    TFileBytes contents;
    ASSERT_EQ(ReadWholeFile(folder.Path("Дверь6.bmp"), contents), 0);
    EXPECT_EQ(contents.View(), "upper");
    ASSERT_EQ(ReadWholeFile(folder.Path("дверь6.bmp"), contents), 0);
    EXPECT_EQ(contents.View(), "lower");
    // This spelling matches neither file exactly. The capital Д is D0 94 and the small one D0 B4,
    // so the capitalised name comes first.
    ASSERT_EQ(ReadWholeFile(folder.Path("ДВЕРЬ6.bmp"), contents), 0);
    EXPECT_EQ(contents.View(), "upper") << "of several matches, the first in byte order";
}

TEST(FileNames, ARelativeNameIsLookedUpInTheCurrentFolder)
{
    TempFolder folder;
    folder.Write("Диван.gms", "sofa");
    // The current folder belongs to the whole process, so it is put back before anything is
    // checked.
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
    // The buffer is filled first, so that the next read shows that a failure empties it.
    ASSERT_EQ(ReadWholeFile(folder.Write("present", "old"), contents), 0);
    EXPECT_EQ(ReadWholeFile(folder.Path("missing"), contents), ENOENT);
    EXPECT_TRUE(contents.View().empty());
    EXPECT_EQ(ReadWholeFile(folder.Folder().string(), contents), EISDIR);
    // A missing folder gives the same error as a missing file, even though there is no folder to
    // search for other spellings.
    EXPECT_EQ(ReadWholeFile(folder.Path("missing/x"), contents), ENOENT);
}

TEST(FileNames, FilesThatCannotBeMappedAreReadToTheirEnd)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Ten bytes fit in the pipe's buffer, so the write does not wait for a reader.
    ASSERT_EQ(write(ends[1], "piped text", 10), 10);
    // With the writing end closed, the reader meets the end of the data; otherwise it would wait
    // for more.
    close(ends[1]);
    TFileBytes contents;
    // The reading end stays open until this is done, because the path refers to that descriptor.
    EXPECT_EQ(ReadWholeFile("/proc/self/fd/" + std::to_string(ends[0]), contents), 0);
    close(ends[0]);
    EXPECT_EQ(contents.View(), "piped text");

    TempFolder folder;
    // A mapping cannot have length zero, so an empty file is a case of its own.
    EXPECT_EQ(ReadWholeFile(folder.Write("empty", ""), contents), 0);
    EXPECT_TRUE(contents.View().empty());

    // A named pipe without a writer must not hold the reader at its open.
    ASSERT_EQ(mkfifo(folder.Path("pipe.gms").c_str(), 0600), 0);
    EXPECT_EQ(ReadWholeFile(folder.Path("pipe.gms"), contents), 0);
    EXPECT_TRUE(contents.View().empty());
}
