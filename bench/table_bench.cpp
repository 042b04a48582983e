// Loads 10 million flows into a one-field table like the observations table,
// switches it to its descending index as the load completion does, walks it
// in index order and closes it; prints the time of each step and the peak
// memory. Usage: table_bench [record count]
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/table/engine.h"
#include "platform/files/file_system.h"
#include "platform/table/table.h"

using namespace cp;

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

long peak_kilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The memory the process holds now (resident set), in kilobytes.
long resident_kilobytes() {
  long pages_total = 0;
  long pages_resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
    std::fclose(statm);
  }
  return pages_resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 10'000'000;

  // Realistic flows: multiples of 0.01 up to 5000, so many repeat.
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> hundredths(0, 500'000);
  std::vector<double> flows(static_cast<std::size_t>(count));
  for (double& flow : flows) flow = hundredths(random) / 100.0;
  const long memory_before = resident_kilobytes();

  platform::PosixFileSystem files;
  platform::Engine engine(files, '.');
  platform::Table table(engine);
  table.set_database_name(engine.private_directory());
  table.set_table_name("arqtmp1.dbf");
  table.set_table_type(platform::TableType::ttDBase);
  table.add_field_def("vazao", platform::FieldType::float64, 0, true);
  table.add_index_def("vazaoindex", "vazao", 5);
  table.create_table();
  table.open();

  auto start = Clock::now();
  for (double flow : flows) table.append_record({flow});
  const double append_time = seconds_since(start);

  // The load completion: index, close (the file is written out), read-only,
  // open (positioned on the first record of the index: the sort).
  start = Clock::now();
  table.set_index_name("vazaoindex");
  table.close();
  const double close_time = seconds_since(start);
  table.set_read_only(true);
  start = Clock::now();
  table.open();
  const double index_time = seconds_since(start);

  start = Clock::now();
  const int vazao = table.field_index("Vazao");
  double sum = 0;
  double previous = 1e300;
  long out_of_order = 0;
  for (table.first(); !table.eof(); table.next()) {
    const double value = table.as_float(vazao);
    if (value > previous) ++out_of_order;
    previous = value;
    sum += value;
  }
  const double walk_time = seconds_since(start);
  const long memory_open = resident_kilobytes();

  table.close();
  table.delete_table();
  engine.remove_private_directory();

  const double per_record = 1024.0 / static_cast<double>(count);
  std::printf("records                        %ld\n", count);
  std::printf("appends                        %.3f s (%.1f ns each)\n", append_time, append_time * 1e9 / count);
  std::printf("set index + close (write out)  %.3f s\n", close_time);
  std::printf("open read-only (index build)   %.3f s\n", index_time);
  std::printf("walk in index order            %.3f s (%.1f ns a record; sum %.2f, %ld out of order)\n",
              walk_time, walk_time * 1e9 / count, sum, out_of_order);
  std::printf("memory of the open table       %.1f bytes a record (resident, above the input)\n",
              static_cast<double>(memory_open - memory_before) * per_record);
  std::printf("peak memory                    %ld MB (the sort's scratch included)\n", peak_kilobytes() / 1024);
  return out_of_order == 0 ? 0 : 1;
}
