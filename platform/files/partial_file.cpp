#include "platform/files/partial_file.h"

#include <vector>

#include "platform/errors.h"

namespace cp::platform {
namespace {

// The links followed before a path counts as a loop, as Linux does.
constexpr int link_limit = 40;

// The content is copied into a hard-linked file in pieces of this size.
constexpr std::size_t copy_chunk = std::size_t{64} << 10;

// The folder part of `path` with its final "/", empty when it has none.
std::string folder_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct Target {
  std::string path;
  FileStatus status;
};

// Follows symbolic links from `path` to what the last one names (which need
// not exist yet).
Target follow_links(FileSystem& files, const std::string& path) {
  Target target{path, files.status(path)};
  for (int followed = 0; target.status.kind == FileKind::symbolic_link; ++followed) {
    if (followed == link_limit) throw InOutError(io_code::invalid_filename);
    const std::string text = files.read_link(target.path);
    target.path = !text.empty() && text.front() == '/' ? text : folder_of(target.path) + text;
    target.status = files.status(target.path);
  }
  return target;
}

}  // namespace

PartialFile::PartialFile(FileSystem& files, const std::string& final_path) : files_(files) {
  // /dev/stdout's link to a pipe reads "pipe:[N]", which names no file:
  // the system's own following finds the FIFO.
  if (const std::optional<FileIdentity> reached = files.identity(final_path);
      reached && reached->kind == FileKind::other) {
    target_ = final_path;
    way_ = Way::direct;
    file_ = files.open(target_, OpenMode::write_existing);
    return;
  }
  const Target target = follow_links(files, final_path);
  target_ = target.path;
  switch (target.status.kind) {
    case FileKind::directory:
      throw InOutError(io_code::access_denied);
    case FileKind::other:
      way_ = Way::direct;
      file_ = files.open(target_, OpenMode::write_existing);
      return;
    case FileKind::regular: {
      // Opening it for writing asks the system itself (permission bits,
      // ACLs, a read-only medium, root's rights), not the bits alone.
      auto existing = files.open(target_, OpenMode::write_existing);
      if (target.status.links > 1) {
        way_ = Way::copy_in_place;
        in_place_ = std::move(existing);
      } else {
        existing->close();
      }
      begin_temporary(target.status);
      return;
    }
    case FileKind::missing:
    case FileKind::symbolic_link:  // never left by follow_links
      begin_temporary(std::nullopt);
      return;
  }
}

void PartialFile::begin_temporary(const std::optional<FileStatus>& like) {
  const RegisteringCreation creation;  // an interruption meanwhile waits for the registration
  TemporaryFile temporary = files_.create_temporary(folder_of(target_), like);
  temporary_path_ = std::move(temporary.path);
  removal_on_interrupt_.emplace(temporary_path_.c_str(), RemovalKind::file);
  temporary_lock_ = std::move(temporary.lock);
  file_ = std::move(temporary.file);
}

PartialFile::~PartialFile() {
  if (temporary_path_.empty()) return;
  try {
    file_.reset();
    files_.remove(temporary_path_);
  } catch (...) {
    // It cannot be removed: the failure shown is the writer's own. Its
    // lock goes with the object, and a later run removes it.
  }
}

void PartialFile::commit() {
  switch (way_) {
    case Way::direct:
      file_->close();
      return;
    case Way::rename:
      file_->close();
      files_.rename(temporary_path_, target_);
      removal_on_interrupt_.reset();
      temporary_lock_.reset();
      temporary_path_.clear();
      return;
    case Way::copy_in_place: {
      std::vector<char> chunk(copy_chunk);
      file_->seek(0);
      std::uint64_t copied = 0;
      while (const std::size_t got = file_->read(chunk.data(), chunk.size())) {
        in_place_->write(chunk.data(), got);
        copied += got;
      }
      in_place_->close();
      files_.truncate(target_, copied);
      return;
    }
  }
}

void write_whole_file(FileSystem& files, const std::string& path, std::string_view bytes) {
  PartialFile partial(files, path);
  partial.file().write(bytes.data(), bytes.size());
  partial.commit();
}

}  // namespace cp::platform
