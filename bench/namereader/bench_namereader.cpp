// How fast the font preview gets the names of a folder of font files.
//
//   bench_namereader [--rounds R] [--counts N,N,...] [FONT_DIR...]
//
// For each N it fills a temporary folder with N copies of the font files of the folders
// (TrueType, OpenType and collections, .ttf .otf .ttc .otc in any case; by default the
// TrueType files of fonts-dejavu and fonts-liberation2), then times, with the files in the
// page cache, round after round, each round running every contestant once in turn:
//   reader   tp::readFontFaces on every file: every face of a collection
//   floor    the system calls the reader makes, without any parsing: open, fstat, the two
//            fcntl that make the file blocking again, the same preads at the same offsets
//            (recorded from the reader beforehand), close
//   open     open, fstat and close alone
//   fc-scan  one `fc-scan --format '%{fullname[0]}\n' FILE...` process over all N files
//            (a line per face), start-up included; "marginal" subtracts a run over one file
// A line for all N files, and where the folders hold collections, one for the N copies of
// the collections alone. Each figure is the median of R rounds, per face.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "install/namereader.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using Read = std::pair<std::uint64_t, std::size_t>;

// A memory source that notes each read, to learn what the reader asks of a file.
class RecordingSource : public tp::ByteSource {
public:
  explicit RecordingSource(const std::vector<std::uint8_t>& b) : bytes_(b) {}
  std::uint64_t size() const override { return bytes_.size(); }
  bool read(std::uint64_t offset, std::uint8_t* out, std::size_t n) override {
    reads.emplace_back(offset, n);
    if (offset > bytes_.size() || n > bytes_.size() - offset) return false;
    std::memcpy(out, bytes_.data() + offset, n);
    return true;
  }
  std::vector<Read> reads;

private:
  const std::vector<std::uint8_t>& bytes_;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Runs fc-scan over `files`, its output into `outFile`; returns the wall time.
double runFcScan(const std::vector<std::string>& files, const std::string& outFile) {
  std::vector<std::string> args = {"fc-scan", "--format", "%{fullname[0]}\n"};
  args.insert(args.end(), files.begin(), files.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const auto t0 = Clock::now();
  pid_t pid;
  if (posix_spawnp(&pid, "fc-scan", &fa, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot run fc-scan\n");
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const auto t1 = Clock::now();
  posix_spawn_file_actions_destroy(&fa);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "fc-scan failed\n");
    std::exit(1);
  }
  return seconds(t0, t1);
}

std::vector<std::uint8_t> slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool isFontFile(const fs::path& p) {
  const std::string ext = lower(p.extension().string());
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc" || ext == ".otc";
}

bool isCollection(const fs::path& p) {
  const std::string ext = lower(p.extension().string());
  return ext == ".ttc" || ext == ".otc";
}

// One line of the table: N copies of `sources` in `dir`, every contestant timed in turns.
bool measure(const char* label, const std::vector<fs::path>& sources, std::size_t n, const fs::path& dir,
             int rounds) {
  fs::create_directories(dir);
  std::vector<std::string> files;
  std::vector<std::vector<Read>> plans;
  std::vector<std::string> expected;  // every face's full name, in file and index order
  std::size_t totalReads = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const fs::path& src = sources[i % sources.size()];
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%05zu-", i);
    const fs::path dst = dir / (prefix + src.filename().string());
    fs::copy_file(src, dst, fs::copy_options::overwrite_existing);
    files.push_back(dst.string());
    const auto bytes = slurp(dst);  // also brings the file into the page cache
    RecordingSource rec(bytes);
    for (const tp::FontNames& face : tp::readFontFaces(rec)) expected.push_back(face.fullName);
    totalReads += rec.reads.size();
    plans.push_back(std::move(rec.reads));
  }
  const std::size_t faces = expected.size();
  if (faces == 0) {
    std::fprintf(stderr, "%s: no faces\n", label);
    return false;
  }

  // The reader, checked once against what it reads from memory.
  {
    std::vector<std::string> fromFiles;
    for (const auto& f : files)
      for (const tp::FontNames& face : tp::readFontFaces(f)) fromFiles.push_back(face.fullName);
    if (fromFiles != expected) {
      std::fprintf(stderr, "%s: file and memory reads differ\n", label);
      return false;
    }
  }

  std::vector<double> reader, floor, openOnly, fc, fcOne;
  std::size_t sink = 0;
  std::uint8_t buf[65536];
  const std::string out = (dir / "fc-scan.out").string();
  for (int r = 0; r < rounds; ++r) {
    auto t0 = Clock::now();
    for (const auto& f : files)
      for (const tp::FontNames& face : tp::readFontFaces(f)) sink += face.fullName.size();
    reader.push_back(seconds(t0, Clock::now()));

    // The floor: the same system calls, no parsing.
    t0 = Clock::now();
    for (std::size_t i = 0; i < n; ++i) {
      const int fd = open(files[i].c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
      if (fd < 0) return false;
      struct stat st;
      fstat(fd, &st);
      if (const int flags = fcntl(fd, F_GETFL); flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
      for (const auto& [offset, len] : plans[i])
        sink +=
            static_cast<std::size_t>(pread(fd, buf, std::min(len, sizeof buf), static_cast<off_t>(offset)));
      close(fd);
    }
    floor.push_back(seconds(t0, Clock::now()));

    // Open, fstat and close alone: what is left of the floor without any read.
    t0 = Clock::now();
    for (const auto& f : files) {
      const int fd = open(f.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
      if (fd < 0) return false;
      struct stat st;
      fstat(fd, &st);
      close(fd);
    }
    openOnly.push_back(seconds(t0, Clock::now()));

    fc.push_back(runFcScan(files, out));
    fcOne.push_back(runFcScan({files[0]}, out + ".1"));
  }
  // fc-scan's names, a line per face, must be the reader's.
  {
    std::ifstream in(out);
    std::size_t i = 0, differ = 0;
    for (std::string line; std::getline(in, line); ++i)
      if (i >= faces || line != expected[i]) ++differ;
    if (i != faces || differ)
      std::fprintf(stderr, "%s N=%zu: %zu of %zu fc-scan names differ from the reader's %zu\n", label, n,
                   differ, i, faces);
  }
  // fc-scan over one file: that file's faces are the marginal run's share.
  const std::size_t firstFaces = tp::readFontFaces(files[0]).size();

  const double perReader = median(reader) / faces * 1e6;
  const double perFloor = median(floor) / faces * 1e6;
  const double perFc = median(fc) / faces * 1e6;
  const double perFcMarginal =
      faces > firstFaces ? (median(fc) - median(fcOne)) / double(faces - firstFaces) * 1e6 : perFc;
  std::printf("%-12s %6zu %6zu  %9.2f  %9.2f  %9.2f  %10.1f  %11.1f  %7.2f ms  %9.1f  %9.1f  %6.1f\n", label,
              n, faces, perReader, perFloor, median(openOnly) / faces * 1e6, perFc, perFcMarginal,
              median(fcOne) * 1e3, perFc / perReader, perFcMarginal / perReader,
              static_cast<double>(totalReads) / faces);
  if (sink == 42) std::printf(" ");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 20;
  std::vector<std::size_t> counts = {100, 2000};
  std::vector<fs::path> dirs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--counts" && i + 1 < argc) {
      counts.clear();
      std::stringstream ss(argv[++i]);
      for (std::string n; std::getline(ss, n, ',');) counts.push_back(std::stoul(n));
    } else if (a.starts_with("-")) {
      std::fprintf(stderr, "usage: bench_namereader [--rounds R] [--counts N,N,...] [FONT_DIR...]\n");
      return 2;
    } else {
      dirs.emplace_back(a);
    }
  }
  if (dirs.empty()) dirs = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2"};

  std::vector<fs::path> fonts, collections;
  for (const auto& d : dirs) {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(d, ec))
      if (e.is_regular_file() && isFontFile(e.path())) fonts.push_back(e.path());
  }
  std::sort(fonts.begin(), fonts.end());
  for (const auto& f : fonts)
    if (isCollection(f)) collections.push_back(f);
  if (fonts.empty()) {
    std::fprintf(stderr, "no font files found\n");
    return 1;
  }

  std::string tmpl = (fs::temp_directory_path() / "bench_namereader-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path work = tmpl;
  std::printf("%zu source files (%zu collections), %d rounds, work folder %s\n\n", fonts.size(),
              collections.size(), rounds, work.c_str());
  std::printf("%-12s %6s %6s  %9s  %9s  %9s  %10s  %11s  %10s  %9s  %9s  %6s\n", "files", "N", "faces",
              "reader us", "floor us", "open only", "fc-scan us", "fc marginal", "fc 1 file", "fc/reader",
              "marg/rdr", "reads");
  bool ok = true;
  for (std::size_t n : counts) {
    ok = measure("all", fonts, n, work / ("all" + std::to_string(n)), rounds) && ok;
    if (!collections.empty())
      ok = measure("collections", collections, n, work / ("coll" + std::to_string(n)), rounds) && ok;
  }
  std::printf(
      "\nus = microseconds per face (median of the rounds); fc marginal = (N files - 1 file) per face;\n"
      "fc 1 file = one fc-scan process over one file; reads = preads per face (plus open, fstat, close\n"
      "per file)\n");
  fs::remove_all(work);
  return ok ? 0 : 1;
}
