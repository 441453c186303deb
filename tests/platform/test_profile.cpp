// The settings file's rules: what a file says, what a write leaves behind, and what
// survives a round trip or a failure.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/profile.h"
#include "testenv.h"

using tp::TIniFile;

namespace {

// Runs the settings file code against real files in fresh folders and compares exact bytes, since
// spacing, line ends and encoding are part of what must survive. Tables of cases cover plain reads
// and writes; later tests provoke failures through impossible paths, a file size limit and a
// replaced read function, then check that the old bytes are still there. Limits, signal handlers
// and the read function belong to the whole process, so a test that changes them puts them back
// before it checks results. The last test covers the Windows-1252 conversion that older files
// depend on.
const QString kDefault = "<default>";
const QByteArray kMarkerUtf8 = "\xE2\x90\xA4";  // U+2424

// Opened without text mode, so CR and LF reach the disk as given. A failed ASSERT leaves only this
// helper; the calling test goes on with the failure recorded.
void putFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// An expected value of kDefault means the key was not found; an empty one means it was found with
// nothing after the '='.
struct ReadCase {
  const char* what;
  std::optional<QByteArray> file;  // nullopt: no file at all
  const char* section;
  const char* key;
  QString expected;
};

TEST(Profile, ReadsValuesByTheProfileRules) {
  // Longer than the 1023 characters a read returns. The limit applies after decoding: in the row
  // "cut after decoding", \n takes two of the 1500 characters but counts as one, so the result is
  // a line break and 1022 y's. Cutting the raw text first would give fewer.
  const QString longValue(1500, u'x');
  const ReadCase cases[] = {
      {"names without regard to case", "[Typarium]\nDef8=abc\n", "TYPARIUM", "def8", "abc"},
      {"blanks around names and value", "  [ Typarium ]  \n \t Def8 \t=  a b \t\n", "Typarium", " Def8 ",
       "a b"},
      {"double quotes dropped", "[S]\nk= \"  quoted \" \n", "S", "k", "  quoted "},
      {"single quotes dropped", "[S]\nk='single'\n", "S", "k", "single"},
      {"only the outer pair", "[S]\nk=\"a\"b\"\n", "S", "k", "a\"b"},
      {"unmatched quotes kept", "[S]\nk=\"mixed'\n", "S", "k", "\"mixed'"},
      {"a lone quote kept", "[S]\nk=\"\n", "S", "k", "\""},
      {"empty quotes: empty value", "[S]\nk=\"\"\n", "S", "k", ""},
      {"empty value is not the default", "[S]\nk=\n", "S", "k", ""},
      {"'=' inside the value", "[S]\nk=a=b\n", "S", "k", "a=b"},
      {"first of two lines wins", "[S]\nk=1\nk=2\n", "S", "k", "1"},
      {"only the first section of a name", "[S]\na=1\n[T]\n[s]\nk=2\n", "S", "k", kDefault},
      {"missing key", "[S]\nother=1\n", "S", "k", kDefault},
      {"missing section", "[T]\nk=1\n", "S", "k", kDefault},
      {"key of the next section", "[S]\n[T]\nk=1\n", "S", "k", kDefault},
      {"key before any section", "k=1\n[S]\n", "S", "k", kDefault},
      {"commented out", "[S]\n;k=1\n", "S", "k", kDefault},
      {"missing file", std::nullopt, "S", "k", kDefault},
      {"empty file", "", "S", "k", kDefault},
      {"CRLF lines", "[S]\r\nk= v \r\nz=1\r\n", "S", "k", "v"},
      {"no final line end", "[S]\nk=v", "S", "k", "v"},
      {"CRLF file cut after its CR", "[S]\r\nk=v\r", "S", "k", "v"},
      {"UTF-8 with byte order mark", "\xEF\xBB\xBF[S]\nk=Caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D\n", "S", "k",
       QString::fromUtf8("Café “q”")},
      {"Windows-1252", "[S]\nk=Caf\xE9\n", "S", "k", QString::fromUtf8("Café")},
      {"Windows-1252 unassigned bytes", "[S]\nk=\x81\x8D\x8F\x90\x9D\x80\n", "S", "k",
       QString::fromUtf8("\u0081\u008D\u008F\u0090\u009D€")},
      {"Windows-1252 curly quotes are text", "[S]\nk=\x93quoted\x94\n", "S", "k",
       QString::fromUtf8("“quoted”")},
      {"old backslashes as they are", "[S]\nk=C:\\fonts\\new\n", "S", "k", "C:\\fonts\\new"},
      {"1023 characters at most", "[S]\nk=" + longValue.toUtf8() + "\n", "S", "k", longValue.left(1023)},
      {"escaped line breaks", "[S]\nk=" + kMarkerUtf8 + "a\\nb\\r\\\\n\\s\n", "S", "k", "a\nb\r\\n "},
      {"cut after decoding", "[S]\nk=" + kMarkerUtf8 + QByteArray(1500, 'y').replace(0, 2, "\\n") + "\n", "S",
       "k", "\n" + QString(1022, u'y')},
      {"unknown escape stays", "[S]\nk=" + kMarkerUtf8 + "C:\\fonts\\q\n", "S", "k", "C:\\fonts\\q"},
  };
  const QString folder = tpt::freshFolder("profile-read");
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = folder + "TYPARIUM.INI";
    // The rows share one path, so the previous row's file must go, or the row without a file would
    // read it.
    QFile::remove(path);
    if (c.file) putFile(path, *c.file);
    EXPECT_EQ(TIniFile(path).ReadString(c.section, c.key, kDefault), c.expected);
  }
}

// Both file fields are whole contents, so a change to a line the write should not touch fails the
// row too.
struct WriteCase {
  const char* what;
  std::optional<QByteArray> before;
  const char* section;
  const char* key;
  QString value;
  QByteArray after;
};

TEST(Profile, WritesChangeOnlyTheirOwnLine) {
  // Irregular on purpose: odd blanks, a line without '=', an empty line inside and no final line
  // end. Replacing Def8 keeps "DEF8 = " as spelled and drops the old value with its trailing
  // blanks. A new key goes below the last line with text, before the empty line. A new section
  // first ends the open "k=v" line and then leaves one line blank, hence the two line breaks
  // before [New].
  const QByteArray settled =
      "; written by hand\n"
      "[Other]\nDef8=other\n\n"
      "[Typarium]\n"
      "  HeadingFont  =  Arial   \n"
      "DEF8 = old value  \n"
      "something that is no key\n"
      "\n"
      "[Last]\nk=v";
  // Added lines take the line end the file already uses. A final CR without its LF counts as half
  // a line end and is completed: "x=1\r\r" becomes "x=1\r\r\n", where the first CR belongs to the
  // value, and the new line then ends in LF like the file's first line.
  const WriteCase cases[] = {
      {"in place, key spelling and every other line kept", settled, "typarium", "Def8", "new",
       QByteArray(settled).replace("DEF8 = old value  ", "DEF8 = new")},
      {"added after the section's last line", settled, "Typarium", "ParaText", "p",
       QByteArray(settled).replace("no key\n", "no key\nParaText=p\n")},
      {"new section at the end", settled, "New", "k", "v", settled + "\n\n[New]\nk=v\n"},
      {"new section after a blank line of the file's own", "[A]\nx=1\n\n", "B", "y", "2",
       "[A]\nx=1\n\n[B]\ny=2\n"},
      {"new file", std::nullopt, "Typarium", "Def8", "text", "[Typarium]\nDef8=text\n"},
      {"empty file", "", "S", "k", "v", "[S]\nk=v\n"},
      {"section without keys", "[S]\n[T]\n", "S", "k", "v", "[S]\nk=v\n[T]\n"},
      {"CRLF file stays CRLF", "[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
      {"CRLF file cut after its CR", "[A]\r\nx=1\r", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
      {"no final line end", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
      {"cut CRLF completed, the CR of the value kept", "[A]\nx=1\r\r", "A", "y", "2", "[A]\nx=1\r\r\ny=2\n"},
      {"last line replaced, still without line end", "[A]\nx=1", "A", "x", "2", "[A]\nx=2"},
      {"CRLF replaced in place", "[A]\r\nx=1\r\ny=2\r\n", "A", "x", "3", "[A]\r\nx=3\r\ny=2\r\n"},
      {"byte order mark kept", "\xEF\xBB\xBF[A]\nx=1\n", "A", "x", "2", "\xEF\xBB\xBF[A]\nx=2\n"},
      {"Windows-1252 file becomes UTF-8", "[A]\nx=Caf\xE9 \x93q\x94\n", "A", "y", QString::fromUtf8("é"),
       "[A]\nx=Caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D\ny=\xC3\xA9\n"},
      {"Windows-1252 unassigned bytes kept as their characters", "[A]\nx=\x81\x8D\x8F\n\x90\x9D=\x9D\n", "A",
       "y", "1", "[A]\nx=\xC2\x81\xC2\x8D\xC2\x8F\n\xC2\x90\xC2\x9D=\xC2\x9D\ny=1\n"},
      {"plain value verbatim", std::nullopt, "S", "Dir", "C:\\fonts\\new", "[S]\nDir=C:\\fonts\\new\n"},
      {"line breaks escaped", std::nullopt, "S", "P", "a\\b\r\nc ",
       "[S]\nP=" + kMarkerUtf8 + "a\\\\b\\r\\nc\\s\n"},
  };
  const QString folder = tpt::freshFolder("profile-write");
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = folder + "TYPARIUM.INI";
    QFile::remove(path);
    if (c.before) putFile(path, *c.before);
    TIniFile(path).WriteString(c.section, c.key, c.value);
    EXPECT_EQ(fileBytes(path), c.after);
    // The lock file stays beside the settings file after a write, so it belongs in the listing;
    // QDir::Hidden is needed to see it and any dot-named leftover.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).join(","), ".TYPARIUM.INI.lock,TYPARIUM.INI")
        << "no temporary file left behind";
  }
}

TEST(Profile, AnyValueReadsBackExactlyAndStaysOnItsLine) {
  // Each would be damaged if written as it is: line breaks would split it, outer blanks and quotes
  // would be stripped on reading, and a leading marker would be taken for the escape marker. Some
  // would even form a section, a comment or a key of their own.
  const QString values[] = {
      "first line\nsecond line",
      "\r\nWindows\r\nbreaks\r\n",
      "C:\\fonts\\new\nC:\\n is not a break",
      "\\",
      "  leading blanks\n and trailing  ",
      "tab at the end\n\t",
      "\"quoted\"\n",
      "'single'\n'",
      QString(QChar(TIniFile::EscapeMarker)) + "begins with the marker",
      QString(QChar(TIniFile::EscapeMarker)),
      "  " + QString(QChar(TIniFile::EscapeMarker)) + "after blanks",
      "\"" + QString(QChar(TIniFile::EscapeMarker)) + "in quotes\"",
      "]\n[Other]\nx=1",
      "x\n;comment\n=\n",
      QString::fromUtf8("Café\n“quoted” 😀"),
  };
  const QString path = tpt::freshFolder("profile-roundtrip") + "TYPARIUM.INI";
  putFile(path, "[Other]\r\nkept=yes\r\n");
  for (const QString& v : values) {
    SCOPED_TRACE(v.toStdString());
    TIniFile ini(path);
    ini.WriteString("Typarium", "ParaText", v);
    EXPECT_EQ(ini.ReadString("Typarium", "ParaText", kDefault), v);
    // The value "]\n[Other]\nx=1" would put a key x within reach if its line breaks were written
    // raw.
    EXPECT_EQ(ini.ReadString("Other", "x", kDefault), kDefault);
    const QByteArray bytes = fileBytes(path);
    EXPECT_TRUE(bytes.startsWith("[Other]\r\nkept=yes\r\n\r\n[Typarium]\r\nParaText="));
    // The five lines are [Other], kept=yes, the blank one, [Typarium] and ParaText. The count also
    // shows that each new value replaces the last instead of adding a line.
    EXPECT_EQ(bytes.count('\n'), 5) << "one line for the value";
    EXPECT_EQ(bytes.count('\r'), 5);
  }
}

// Writing fails in ways that stop root too, so the tests also hold when run as root.
TEST(Profile, FailedWriteThrowsAndLeavesTheFileAsItWas) {
  const QString folder = tpt::freshFolder("profile-fail");
  putFile(folder + "plain-file", "not a folder");
  QDir().mkpath(folder + "a-folder");
  const QString paths[] = {
      folder + "plain-file/TYPARIUM.INI",  // the "folder" is a file
      folder + "missing/TYPARIUM.INI",     // the folder is not created
      folder + "a-folder",                 // the file is a folder
  };
  for (const QString& path : paths) {
    SCOPED_TRACE(path.toStdString());
    try {
      TIniFile(path).WriteString("Typarium", "Def8", "x");
      ADD_FAILURE() << "no error";
    } catch (const tp::Exception& e) {
      EXPECT_EQ(e.message(), "Unable to write to " + path);
    }
  }
  // The failed attempts must not have removed or replaced what stood in their way.
  EXPECT_EQ(fileBytes(folder + "plain-file"), "not a folder");
  EXPECT_TRUE(QFileInfo(folder + "a-folder").isDir());
}

TEST(Profile, WriteFailingHalfwayKeepsTheOldFileWhole) {
  const QString path = tpt::freshFolder("profile-half") + "TYPARIUM.INI";
  const QByteArray old = "[Typarium]\nDef8=old\nDef9=kept\n";
  putFile(path, old);

  // A file size limit makes the write fail after part of the new file is out; it holds
  // for root as well.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write return an error that the profile code can report.
  auto* previous = signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  // Only the soft limit is lowered, so it can be raised again without privileges. The value below
  // needs 8000 bytes, so the new file breaks off after at most 4096.
  tight.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  QString message;
  try {
    TIniFile(path).WriteString("Typarium", "Def8", QString(8000, u'n'));
  } catch (const tp::Exception& e) {
    message = e.message();
  }
  // Restored before the checks, because the limit would also hold for a test log written to a
  // file.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);

  EXPECT_EQ(message, "Unable to write to " + path);
  EXPECT_EQ(fileBytes(path), old);
  EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).join(","),
            ".TYPARIUM.INI.lock,TYPARIUM.INI");
}

// Reads that fail or come up short, put in place of the profile code's read call.
struct ReadFault {
  const char* what;
  // Has the signature of ::read, so that it can be assigned to tp::detail::profileRead.
  ssize_t (*read)(int, void*, size_t);
};
// Plain functions cannot capture state, so their progress is kept here and must be set to 0 before
// each use. Two of them count bytes; the interrupted one counts calls.
size_t gBytesSoFar = 0;
ssize_t failingRead(int, void*, size_t) {
  errno = EIO;
  return -1;
}
ssize_t failingAfterPart(int fd, void* buffer, size_t count) {  // 4 bytes, then an error
  if (gBytesSoFar >= 4) return failingRead(fd, buffer, count);
  const ssize_t n = ::read(fd, buffer, std::min<size_t>(count, 4));
  // A result of -1 is counted as 0; converted to size_t it would be a huge number.
  gBytesSoFar += size_t(std::max<ssize_t>(n, 0));
  return n;
}
ssize_t endingEarly(int fd, void* buffer, size_t count) {  // 4 bytes, then the end of the file
  // To the caller 0 is an ordinary end of file, with no error to notice: 4 of the test file's 30
  // bytes have arrived.
  if (gBytesSoFar >= 4) return 0;
  const ssize_t n = ::read(fd, buffer, std::min<size_t>(count, 4));
  gBytesSoFar += size_t(std::max<ssize_t>(n, 0));
  return n;
}
ssize_t interrupted(int fd, void* buffer, size_t count) {  // every other call interrupted
  // The 1st, 3rd and 5th calls fail and those between deliver up to 3 bytes, so the 30-byte file
  // needs ten successful calls. A reader that does not retry on EINTR gets nothing.
  if (gBytesSoFar++ % 2 == 0) {
    errno = EINTR;
    return -1;
  }
  return ::read(fd, buffer, std::min<size_t>(count, 3));
}

TEST(Profile, FileThatCannotBeReadWholeIsNeverRewritten) {
  const QString path = tpt::freshFolder("profile-shortread") + "TYPARIUM.INI";
  const QByteArray old = "[Typarium]\nDef8=old\nDef9=kept\n";
  const ReadFault faults[] = {
      {"the read fails", failingRead},
      {"the read fails after part of the file", failingAfterPart},
      {"the file ends early", endingEarly},
  };
  for (const ReadFault& f : faults) {
    SCOPED_TRACE(f.what);
    putFile(path, old);
    gBytesSoFar = 0;
    // Stays in place for the read and the write, since a write has to read the old file first.
    // Rewriting from the 4 bytes "[Typ" would lose Def9.
    tp::detail::profileRead = f.read;
    const QString value = TIniFile(path).ReadString("Typarium", "Def9", kDefault);
    QString message;
    try {
      TIniFile(path).WriteString("Typarium", "Def8", "new");
    } catch (const tp::Exception& e) {
      message = e.message();
    }
    tp::detail::profileRead = ::read;
    // A partial read counts as no file at all: the default comes back and no exception reaches the
    // caller.
    EXPECT_EQ(value, kDefault);
    EXPECT_EQ(message, "Unable to write to " + path);
    EXPECT_EQ(fileBytes(path), old);
  }

  // A read that is interrupted and goes on in small pieces still gets the whole file.
  putFile(path, old);
  gBytesSoFar = 0;
  tp::detail::profileRead = interrupted;
  EXPECT_EQ(TIniFile(path).ReadString("Typarium", "Def9", kDefault), "kept");
  // The counter runs on from the read above; calls still alternate, whichever kind comes first.
  TIniFile(path).WriteString("Typarium", "Def8", "new");
  tp::detail::profileRead = ::read;
  EXPECT_EQ(fileBytes(path), "[Typarium]\nDef8=new\nDef9=kept\n");
}

TEST(Profile, RewritingKeepsTheFilesModeAndLink) {
  const QString folder = tpt::freshFolder("profile-mode");
  putFile(folder + "real.ini", "[S]\nk=1\n");
  const QByteArray real = QFile::encodeName(folder + "real.ini");
  // An unusual mode, which a newly created file would hardly get by chance, so finding it
  // afterwards shows that it was carried over.
  ASSERT_EQ(chmod(real.constData(), 0604), 0);
  ASSERT_TRUE(QFile::link(folder + "real.ini", folder + "TYPARIUM.INI"));

  TIniFile(folder + "TYPARIUM.INI").WriteString("S", "k", "2");
  // Renaming a new file onto the link's own name would replace the link and leave real.ini with
  // the old value.
  EXPECT_TRUE(QFileInfo(folder + "TYPARIUM.INI").isSymLink());
  EXPECT_EQ(fileBytes(folder + "real.ini"), "[S]\nk=2\n");
  struct stat st {};
  ASSERT_EQ(stat(real.constData(), &st), 0);
  // The mask removes the file type bits from st_mode and leaves the permissions.
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

TEST(Profile, NamesThatCannotBeOneLineAreRefused) {
  const QString path = tpt::freshFolder("profile-names") + "TYPARIUM.INI";
  const QByteArray old = "[S]\nk=v\n";
  putFile(path, old);
  // Written out, "a\nb" would be two lines, "a=b" would read back as key a, "[T]" as a section and
  // ";k" as a comment; an empty key has no name to find. The section names would break their
  // header line in the same way.
  const std::pair<const char*, const char*> names[] = {
      {"S", "a\nb"}, {"S", "a=b"}, {"S", "[T]"}, {"S", ";k"}, {"S", ""}, {"A]\n[B", "k"}, {"A\r", "k"},
  };
  for (const auto& [section, key] : names) {
    SCOPED_TRACE(std::string(section) + " / " + key);
    EXPECT_THROW(TIniFile(path).WriteString(section, key, "x"), tp::Exception);
  }
  EXPECT_EQ(fileBytes(path), old);
}

TEST(Profile, SeveralKeysAreOneReplaceAndANewFileIsMadeOnlyWhenMissing) {
  const QString folder = tpt::freshFolder("profile-many");
  const QString path = folder + "TYPARIUM.INI";
  // What killed writers left (hidden, and the form older versions used); a file of the
  // user's that only looks alike stays.
  putFile(folder + ".TYPARIUM.INI.3kd9a.tmp", "[Typarium]\nDef8=");
  putFile(folder + "TYPARIUM.INI.zz1.tmp", "[Typarium]\nDef8=");
  putFile(folder + "TYPARIUM.INI.my copy.tmp", "mine");

  EXPECT_TRUE(TIniFile(path).CreateWithStrings("Typarium", {{"A", "1"}, {"B", "2"}}));
  EXPECT_EQ(fileBytes(path), "[Typarium]\nA=1\nB=2\n");
  // The same call that made the file has cleared both leftovers, the hidden one and the visible
  // one.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).join(","),
            ".TYPARIUM.INI.lock,TYPARIUM.INI,TYPARIUM.INI.my copy.tmp");
  // There is a file now: it stays as it is.
  EXPECT_FALSE(TIniFile(path).CreateWithStrings("Typarium", {{"A", "x"}}));
  EXPECT_EQ(fileBytes(path), "[Typarium]\nA=1\nB=2\n");

  TIniFile(path).WriteStrings("Typarium", {{"B", "3"}, {"C", "4"}, {"A", "5"}});
  // Keys already there keep their places whatever the order given: A and B change where they
  // stand, and only C is added at the end.
  EXPECT_EQ(fileBytes(path), "[Typarium]\nA=5\nB=3\nC=4\n");

  // A key that cannot be one: nothing of the others is written either.
  EXPECT_THROW(TIniFile(path).WriteStrings("Typarium", {{"A", "6"}, {"bad=key", "7"}}), tp::Exception);
  // A is still 5, not 6: the bad second name stops the call before the valid first pair reaches
  // the file.
  EXPECT_EQ(fileBytes(path), "[Typarium]\nA=5\nB=3\nC=4\n");
}

TEST(Profile, AFifoOrFolderInTheFilesPlaceIsNeverOpened) {
  const QString folder = tpt::freshFolder("profile-fifo");
  const QString fifo = folder + "TYPARIUM.INI";
  // Opening a FIFO for reading normally blocks until someone opens it for writing, so code that
  // opened it here would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // Neither read nor write waits for a writer of the FIFO.
  EXPECT_EQ(TIniFile(fifo).ReadString("Typarium", "Def8", kDefault), kDefault);
  EXPECT_THROW(TIniFile(fifo).WriteString("Typarium", "Def8", "x"), tp::Exception);
  EXPECT_FALSE(TIniFile(fifo).CreateWithStrings("Typarium", {{"Def8", "x"}}));  // there is a file
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
  // The refused write must not have put a regular file in the FIFO's place either.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(Cp1252, MapsTheWindowsTableBothWays) {
  // The five unassigned bytes map to the control characters of their number, as Windows has it.
  const std::pair<uint8_t, char16_t> table[] = {
      {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F},
      {0x90, 0x0090}, {0x9D, 0x009D}, {0x93, 0x201C}, {0x94, 0x201D}, {0x9F, 0x0178},
      {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x8A, 0x0160}, {0x99, 0x2122},
  };
  for (const auto& [byte, ch] : table) {
    SCOPED_TRACE(int(byte));
    EXPECT_EQ(int(tp::cp1252ToUnicode(byte)), int(ch));
    EXPECT_EQ(int(tp::unicodeToCp1252(ch)), int(byte));
  }
  // Every byte comes back as itself.
  QByteArray all;
  // All 256 values, the zero byte included, so the table above need only hold the cases worth
  // naming.
  for (int b = 0; b < 256; ++b) all.append(char(b));
  EXPECT_EQ(tp::toCp1252(tp::fromCp1252(all)), all);
  EXPECT_FALSE(tp::fromCp1252(all).contains(QChar(0xFFFD)));
  // What has no byte becomes '?', and the emoji gives just one although it is two UTF-16 units.
  // U+0080 is lost as well, because byte 0x80 belongs to the euro sign.
  EXPECT_EQ(tp::toCp1252(QString::fromUtf8("€ ĀЖ😀\u0080\uFFFD")), QByteArray("\x80 ?????"));
}

}  // namespace
