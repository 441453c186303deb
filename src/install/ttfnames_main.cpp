// ttfnames: prints the names that the font preview reads from each font file.
//
//   ttfnames FILE...
//
// One line per face, in the order of the file arguments and of the faces in each file:
//   <file name without folder> TAB <full name> TAB <family name>
// where a collection's faces carry their index after the file name ("fonts.ttc#1"),
// or, when the file yields no names (or cannot be read),
//   <file name without folder> TAB (none)
// A file that cannot be opened, is not a regular file, or fails to read also gets a
// message on standard error.
//
// Exit status: 0 when every file could be examined (whether or not it yields names);
// 1 when at least one file could not be opened or read; 2 for a usage error.
#include <cstdio>
#include <cstring>
#include <string>

#include "install/namereader.h"

namespace {

std::string baseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: ttfnames FILE...\n"
                 "Prints each file's name, full font name and family name, "
                 "separated by tabs.\n");
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    const tp::FileResult r = tp::examineFontFile(path);
    const std::string name = baseName(path);
    const bool collection = r.faces.size() > 1 || (!r.faces.empty() && r.faces.front().faceIndex > 0);
    for (const tp::FontNames& face : r.faces) {
      const std::string shown = collection ? name + "#" + std::to_string(face.faceIndex) : name;
      std::printf("%s\t%s\t%s\n", shown.c_str(), face.fullName.c_str(), face.familyName.c_str());
    }
    if (r.faces.empty()) std::printf("%s\t(none)\n", name.c_str());
    switch (r.status) {
      case tp::FileStatus::Examined:
        break;
      case tp::FileStatus::NotRegularFile:
        std::fflush(stdout);
        std::fprintf(stderr, "ttfnames: %s: not a regular file\n", path.c_str());
        status = 1;
        break;
      case tp::FileStatus::CannotOpen:
      case tp::FileStatus::ReadError:
        std::fflush(stdout);
        std::fprintf(stderr, "ttfnames: %s: %s\n", path.c_str(), std::strerror(r.sysError));
        status = 1;
        break;
    }
  }
  if (std::fflush(stdout) != 0) return 1;
  return status;
}
