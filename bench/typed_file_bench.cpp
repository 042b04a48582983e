// Reads a station-sized file of 10 000 records of 2570 bytes (about 26 MB)
// through TypedFile and reports the time and the rate; the file is made in
// the temporary directory and removed afterwards.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/files/typed_file.h"

using namespace cp;

int main() {
  constexpr std::size_t record_size = 2570;
  constexpr std::size_t records = 10'000;
  const std::string path =
      (std::filesystem::temp_directory_path() / "typed_file_bench.dsc").string();
  {
    // The block's end closes the stream, so the whole file is written before TypedFile opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Each byte is 0x81, 129 unsigned, so a record adds 129 + 129 = 258 to the checksum and the 10
    // 000 records give 2 580 000.
    const std::string record(record_size, '\x81');
    for (std::size_t r = 0; r < records; ++r) out.write(record.data(), record_size);
  }

  platform::PosixFileSystem files;
  std::vector<std::uint8_t> record(record_size);
  std::uint64_t checksum = 0;
  // The timed span takes in construction, opening and closing as well as the reads.
  const auto start = std::chrono::steady_clock::now();
  platform::TypedFile file(files, path, record_size);
  file.open_existing(platform::OpenMode::read);
  std::size_t read = 0;
  while (!file.eof()) {
    // The one buffer is overwritten by each record, so it must hold record_size bytes and be used
    // before the next read.
    file.read_record(record.data());
    checksum += record[0] + record[record_size - 1];
    ++read;
  }
  file.close();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::filesystem::remove(path);

  // Megabytes are decimal here: 10 000 * 2570 bytes are 25.7 MB.
  const double megabytes = static_cast<double>(read * record_size) / 1e6;
  std::printf("%zu records, %.1f MB in %.1f ms: %.0f MB/s (checksum %llu)\n", read, megabytes,
              seconds * 1e3, megabytes / seconds, static_cast<unsigned long long>(checksum));
  return read == records ? 0 : 1;
}
