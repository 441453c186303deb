// libFuzzer target for the profile (INI) code that reads and writes the settings file.
// Each input is a settings file of any bytes, plus a value and the choice of the key to
// write it under. Every key of a fixed set is read, the one value is written, and every key
// is read again: the write must succeed, every other key must read as it did before, and the
// key written must give back the value written, either exactly or as the profile rules
// read a plain value (blanks around it and one pair of quotes dropped), within the cut to
// TIniFile::MaxValueLength characters.
//
// Input layout (FuzzedDataProvider): the value (a string of at most 2048 bytes, read as
// UTF-8) first, then the file; the choice of section and key is taken from the input's end.
#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/profile.h"

namespace {

// Spellings that differ only by case and blanks name the same section or key.
const char* const kSections[] = {"Typarium", " TYPARIUM ", "Other", ""};
const char* const kKeys[] = {"Def8", "def8 ", "DefSample", "ParaText", "HeadingFont", "k"};

QString gPath;
std::string gFolder;

void removeFolder() {
  ::unlink(gPath.toLocal8Bit().constData());
  ::rmdir(gFolder.c_str());
}

bool sameName(const char* a, const char* b) {
  return QString::fromLatin1(a).trimmed().compare(QString::fromLatin1(b).trimmed(), Qt::CaseInsensitive) == 0;
}

QString cut(QString v) {
  if (v.size() > tp::TIniFile::MaxValueLength) {
    qsizetype n = tp::TIniFile::MaxValueLength;
    if (v[n - 1].isHighSurrogate()) --n;
    v.truncate(n);
  }
  return v;
}

// The value as the profile rules read a plain "key=value" line.
QString asPlainValue(const QString& value) {
  qsizetype b = 0, e = value.size();
  while (b < e && (value[b] == u' ' || value[b] == u'\t')) ++b;
  while (e > b && (value[e - 1] == u' ' || value[e - 1] == u'\t')) --e;
  QString v = value.mid(b, e - b);
  if (v.size() >= 2 && (v[0] == u'"' || v[0] == u'\'') && v.back() == v[0]) v = v.mid(1, v.size() - 2);
  return v;
}

void fail(const char* what, const char* section, const char* key, const QString& got, const QString& want) {
  std::fprintf(stderr, "%s: [%s] %s\n  got:  %s\n  want: %s\n", what, section, key, got.toUtf8().constData(),
               want.toUtf8().constData());
  std::abort();
}

void putFile(const std::vector<uint8_t>& bytes) {
  const int fd = ::open(gPath.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::abort();
    done += size_t(n);
  }
  ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One file per process (libFuzzer's workers run side by side); tmpfs where there is one,
  // since every write flushes the file to disk.
  std::string folder =
      access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
  folder += "/fuzz_profile.XXXXXX";
  if (!mkdtemp(folder.data())) std::abort();
  gFolder = folder;
  gPath = QString::fromLocal8Bit(folder.c_str()) + "/TYPARIUM.INI";
  std::atexit(removeFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const size_t sectionIndex = in.ConsumeIntegralInRange<size_t>(0, std::size(kSections) - 1);
  const size_t keyIndex = in.ConsumeIntegralInRange<size_t>(0, std::size(kKeys) - 1);
  const std::string valueBytes = in.ConsumeRandomLengthString(2048);
  const QString value = QString::fromUtf8(valueBytes.data(), qsizetype(valueBytes.size()));
  putFile(in.ConsumeRemainingBytes<uint8_t>());

  tp::TIniFile ini(gPath);
  const QString absent = QStringLiteral("\x01<absent>");
  std::vector<QString> before;
  for (const char* s : kSections)
    for (const char* k : kKeys) before.push_back(ini.ReadString(s, k, absent));

  const char* section = kSections[sectionIndex];
  const char* key = kKeys[keyIndex];
  try {
    ini.WriteString(section, key, value);
  } catch (const tp::Exception& e) {
    fail("write failed", section, key, e.message(), value);
  }

  size_t i = 0;
  for (const char* s : kSections)
    for (const char* k : kKeys) {
      const QString got = ini.ReadString(s, k, absent);
      if (sameName(s, section) && sameName(k, key)) {
        if (got != cut(value) && got != cut(asPlainValue(value)))
          fail("value written does not read back", s, k, got, value);
      } else if (got != before[i]) {
        fail("another value changed", s, k, got, before[i]);
      }
      ++i;
    }
  return 0;
}
