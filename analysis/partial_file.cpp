#include "analysis/partial_file.h"

#include <unistd.h>

PartialFile::PartialFile(platform::FileSystem& files, const std::string& final_path)
    : files_(files), path_(final_path + ".~" + std::to_string(::getpid())) {}

PartialFile::~PartialFile() {
  if (committed_) return;
  try {
    files_.remove(path_);
  } catch (...) {
    // Nothing was made, or it cannot be removed: the failure shown is the
    // writer's own.
  }
}

void PartialFile::commit(const std::string& final_path) {
  files_.rename(path_, final_path);
  committed_ = true;
}

void write_whole_file(platform::FileSystem& files, const std::string& path, std::string_view bytes) {
  PartialFile partial(files, path);
  const auto file = files.open(partial.path(), platform::OpenMode::create);
  file->write(bytes.data(), bytes.size());
  file->close();
  partial.commit(path);
}
