// How fast the font preview gets the names of a folder of font files.
//
//   bench_namereader [--rounds R] [--counts N,N,...] [FONT_DIR...]
//
// For each N it fills a temporary folder with N copies of the TrueType files of the font
// folders (by default those of fonts-dejavu and fonts-liberation2), then times, with the
// files in the page cache:
//   reader   tp::readFontNames on every file
//   floor    the system calls the reader makes, without any parsing: open, fstat, the
//            same preads at the same offsets (recorded from the reader beforehand), close
//   open     open, fstat and close alone
//   fc-scan  one `fc-scan --format '%{fullname[0]}\n' FILE...` process over all N files,
//            start-up included; "marginal" subtracts a run over one file
// Each figure is the median of R rounds (fc-scan: of max(3, R/4) rounds), per file.
#include <algorithm>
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

  std::vector<fs::path> fonts;
  for (const auto& d : dirs) {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(d, ec))
      if (e.path().extension() == ".ttf") fonts.push_back(e.path());
  }
  std::sort(fonts.begin(), fonts.end());
  if (fonts.empty()) {
    std::fprintf(stderr, "no .ttf files found\n");
    return 1;
  }

  std::string tmpl = (fs::temp_directory_path() / "bench_namereader-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path work = tmpl;
  std::printf("%zu source fonts, %d rounds, work folder %s\n\n", fonts.size(), rounds, work.c_str());
  std::printf("%6s  %10s  %10s  %10s  %10s  %11s  %10s  %10s  %9s  %6s\n", "N", "reader us", "floor us",
              "open only", "fc-scan us", "fc marginal", "fc 1 file", "fc/reader", "reader/fl", "reads");

  for (std::size_t n : counts) {
    const fs::path dir = work / std::to_string(n);
    fs::create_directories(dir);
    std::vector<std::string> files;
    std::vector<std::vector<Read>> plans;
    std::vector<std::string> expected;
    std::size_t totalReads = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const fs::path& src = fonts[i % fonts.size()];
      char prefix[32];
      std::snprintf(prefix, sizeof prefix, "%05zu-", i);
      const fs::path dst = dir / (prefix + src.filename().string());
      fs::copy_file(src, dst, fs::copy_options::overwrite_existing);
      files.push_back(dst.string());
      const auto bytes = slurp(dst);  // also brings the file into the page cache
      RecordingSource rec(bytes);
      const auto names = tp::readFontNames(rec);
      expected.push_back(names ? names->fullName : "");
      totalReads += rec.reads.size();
      plans.push_back(std::move(rec.reads));
    }

    // The reader, checked once against what it reads from memory.
    for (std::size_t i = 0; i < n; ++i) {
      const auto names = tp::readFontNames(files[i]);
      if ((names ? names->fullName : "") != expected[i]) {
        std::fprintf(stderr, "%s: file and memory reads differ\n", files[i].c_str());
        return 1;
      }
    }
    std::vector<double> reader;
    std::size_t sink = 0;
    for (int r = 0; r < rounds; ++r) {
      const auto t0 = Clock::now();
      for (const auto& f : files) {
        const auto names = tp::readFontNames(f);
        sink += names ? names->fullName.size() : 0;
      }
      reader.push_back(seconds(t0, Clock::now()));
    }

    // The floor: the same system calls, no parsing.
    std::vector<double> floor;
    std::uint8_t buf[65536];
    for (int r = 0; r < rounds; ++r) {
      const auto t0 = Clock::now();
      for (std::size_t i = 0; i < n; ++i) {
        const int fd = open(files[i].c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) return 1;
        struct stat st;
        fstat(fd, &st);
        for (const auto& [offset, len] : plans[i])
          sink += static_cast<std::size_t>(pread(fd, buf, len, static_cast<off_t>(offset)));
        close(fd);
      }
      floor.push_back(seconds(t0, Clock::now()));
    }

    // Open, fstat and close alone: what is left of the floor without any read.
    std::vector<double> openOnly;
    for (int r = 0; r < rounds; ++r) {
      const auto t0 = Clock::now();
      for (const auto& f : files) {
        const int fd = open(f.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) return 1;
        struct stat st;
        fstat(fd, &st);
        close(fd);
      }
      openOnly.push_back(seconds(t0, Clock::now()));
    }

    // fc-scan, one process over all files; its names must be the reader's.
    const std::string out = (work / "fc-scan.out").string();
    std::vector<double> fc, fcOne;
    const int fcRounds = std::max(3, rounds / 4);
    for (int r = 0; r < fcRounds; ++r) {
      fc.push_back(runFcScan(files, out));
      fcOne.push_back(runFcScan({files[0]}, out + ".1"));
    }
    {
      std::ifstream in(out);
      std::size_t i = 0, differ = 0;
      for (std::string line; std::getline(in, line); ++i)
        if (i >= n || line != expected[i]) ++differ;
      if (i != n || differ) std::fprintf(stderr, "N=%zu: %zu of %zu fc-scan names differ\n", n, differ, i);
    }

    const double perReader = median(reader) / n * 1e6;
    const double perFloor = median(floor) / n * 1e6;
    const double perFc = median(fc) / n * 1e6;
    const double perFcMarginal = n > 1 ? (median(fc) - median(fcOne)) / (n - 1) * 1e6 : perFc;
    std::printf("%6zu  %10.2f  %10.2f  %10.2f  %10.1f  %11.1f  %7.2f ms  %10.1f  %9.2f  %6.1f\n", n,
                perReader, perFloor, median(openOnly) / n * 1e6, perFc, perFcMarginal, median(fcOne) * 1e3,
                perFc / perReader, perReader / perFloor, static_cast<double>(totalReads) / n);
    if (sink == 42) std::printf(" ");
  }
  std::printf(
      "\nus = microseconds per file (median of the rounds); fc marginal = (N files - 1 file) / (N - 1);\n"
      "fc 1 file = one fc-scan process over one file; reads = preads per file (plus open, fstat, close)\n");
  fs::remove_all(work);
  return 0;
}
