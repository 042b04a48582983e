// Times the three commands of a batch run on a long station file (or text
// series), with the main window hosted as the batch front end hosts it: the
// open command loading the daily values, the frequency command and the save
// command (each the median of RUNS runs after a warm-up). Prints the values
// loaded, the peak memory and the bytes per observation, the file calls of
// each command, then takes the load, the frequency pass and the report apart
// step by step so that each cost shows on its own.
// Usage: loader_bench STATION_FILE|SERIES.DES [RUNS]
// (bench/make_station_file.py 10000 FILE makes the usual input,
// bench/make_text_series.py 10000 FILE.DES its text series.)
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/frequency_table.h"
#include "app/application.h"
#include "app/design.h"
#include "app/principal.h"
#include "bench/bench_clock.h"
#include "bench/counting_file_system.h"
#include "input/des_file.h"
#include "input/msdhd_file.h"
#include "output/report_format.h"
#include "platform/files/file_system.h"
#include "platform/files/text_file.h"
#include "platform/files/typed_file.h"
#include "platform/numbers/float_text.h"
#include "platform/numbers/real48_store.h"
#include "platform/table/dbf/dbf_file.h"
#include "platform/table/dbf/dbf_layout.h"
#include "platform/table/engine.h"
#include "platform/table/memory/chunked_column.h"
#include "platform/table/memory/index_sort.h"
#include "platform/table/memory/record_store.h"
#include "platform/table/table.h"
#include "support/scripted_host.h"

using namespace cp;

namespace {

using bench::median_seconds;

// Keeps a computed value alive so that the compiler cannot drop the loop
// that made it.
volatile double sink_value = 0;

void print_time(const char* step, double seconds, std::int64_t items, const char* per) {
  std::printf("  %-52s %9.1f ms %9.1f ns/%s\n", step, seconds * 1e3,
              seconds * 1e9 / static_cast<double>(items), per);
}

// Prints the median time of `runs` runs of `step()` after a warm-up.
template <typename Step>
void time_step(const char* name, int runs, std::int64_t items, const char* per, Step&& step) {
  print_time(name, median_seconds(runs, step), items, per);
}

void print_calls(const char* command, const bench::FileCallCounts& counts) {
  std::printf("  %-10s %4lld opens %8lld reads (%6.1f MB) %8lld writes (%6.1f MB)\n", command,
              static_cast<long long>(counts.opens), static_cast<long long>(counts.reads),
              static_cast<double>(counts.bytes_read) / 1e6, static_cast<long long>(counts.writes),
              static_cast<double>(counts.bytes_written) / 1e6);
}

// Reads every record of the station file and nothing else; returns the
// number of records.
std::int64_t read_records(platform::FileSystem& files, const std::string& path) {
  platform::TypedFile file(files, path, input::msdhd::record_size);
  file.open_existing(platform::OpenMode::read);
  std::array<std::uint8_t, input::msdhd::record_size> record{};
  std::int64_t count = 0;
  while (!file.eof()) {
    file.read_record(record.data());
    ++count;
  }
  file.close();
  sink_value = record[input::msdhd::record_size - 1];
  return count;
}

// The sum of the daily values the loader appends, decoded with its own
// rules, without a table nor any array: the decode's own cost.
double sum_daily_values(platform::FileSystem& files, const std::string& path) {
  platform::TypedFile file(files, path, input::msdhd::record_size);
  file.open_existing(platform::OpenMode::read);
  std::array<std::uint8_t, input::msdhd::record_size> record{};
  double sum = 0;
  while (!file.eof()) {
    file.read_record(record.data());
    for (int month = 1; month <= input::msdhd::months; ++month)
      for (int day = 1; day <= input::msdhd::days_per_month; ++day)
        if (auto value = input::msdhd::take_daily_value(&record[input::msdhd::daily_slot_offset(month, day)]))
          sum += *value;
  }
  file.close();
  return sum;
}

// The daily values the loader appends, decoded with its own rules, in file
// order, without a table, into an array reserved beforehand (a growing one
// would add its copies and page faults, which the loader does not have).
std::vector<double> decode_daily_values(platform::FileSystem& files, const std::string& path) {
  platform::TypedFile file(files, path, input::msdhd::record_size);
  file.open_existing(platform::OpenMode::read);
  std::array<std::uint8_t, input::msdhd::record_size> record{};
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(std::filesystem::file_size(path) / input::msdhd::record_size) *
                 input::msdhd::months * input::msdhd::days_per_month);
  while (!file.eof()) {
    file.read_record(record.data());
    for (int month = 1; month <= input::msdhd::months; ++month)
      for (int day = 1; day <= input::msdhd::days_per_month; ++day)
        if (auto value = input::msdhd::take_daily_value(&record[input::msdhd::daily_slot_offset(month, day)]))
          values.push_back(*value);
  }
  file.close();
  return values;
}

// Calls `take(text)` with each value text of the text series at `path`, the
// lines cut as its loader cuts them: a line whose 72 columns are all in the
// reader's buffer in place, any other field by field.
template <typename Take>
void for_each_value_text(platform::FileSystem& files, const std::string& path, Take&& take) {
  constexpr std::size_t leading_width = input::des::leading_fields * input::des::leading_field_width;
  constexpr std::size_t line_width = leading_width + input::des::values_per_line * (1 + input::des::value_width);
  platform::TextReader file(files, path);
  if (!file.eof()) file.skip_line();
  while (!file.eof()) {
    const std::optional<std::string_view> line = file.peek_line_view();
    if (line && line->size() >= line_width) {
      for (int value = 0; value < input::des::values_per_line; ++value)
        take(std::string_view(line->data() + leading_width + value * (1 + input::des::value_width) + 1,
                              input::des::value_width));
      file.skip_peeked(line->size());
    } else {
      for (int field = 0; field < input::des::leading_fields; ++field)
        file.read_text_view(input::des::leading_field_width);
      for (int value = 0; value < input::des::values_per_line; ++value) {
        file.read_char();
        take(file.read_text_view(input::des::value_width));
      }
    }
    file.skip_line();
  }
  file.close();
}

// Reads a text series and cuts its lines as its loader does, converting
// none of the value texts; returns the number of value fields.
std::int64_t cut_text_lines(platform::FileSystem& files, const std::string& path) {
  std::int64_t count = 0;
  std::size_t characters = 0;
  for_each_value_text(files, path, [&](std::string_view text) {
    characters += static_cast<unsigned char>(text[0]);
    ++count;
  });
  sink_value = static_cast<double>(characters);
  return count;
}

// The values the text series loader appends, converted with the full stop,
// in file order, without a table.
std::vector<double> convert_text_values(platform::FileSystem& files, const std::string& path) {
  std::vector<double> values;
  for_each_value_text(files, path, [&](std::string_view text) {
    if (input::des::is_blank_value(text)) return;
    if (const auto number = platform::text_to_double(text, '.')) values.push_back(*number);
  });
  return values;
}

bool is_text_series(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  return extension == ".DES" || extension == ".des";
}

// A table defined as the observations table is, made empty.
void create_observations_table(platform::Table& table, const std::string& folder) {
  table.close();
  table.set_read_only(false);
  table.set_index_name("");
  table.set_database_name(folder);
  table.set_table_name("benchobs.dbf");
  table.set_table_type(platform::TableType::ttDBase);
  table.clear_field_defs();
  table.add_field_def("vazao", platform::FieldType::float64, 0, true);
  table.clear_index_defs();
  table.add_index_def("vazaoindex", "vazao",
                      platform::index_option::primary | platform::index_option::descending);
  table.create_table();
}

struct TableSteps {
  std::vector<double> append, close, reopen, walk, walk_and_group;
};

// One load of `values` into `table` as the open command makes it: appends,
// then the switch to the index, the close that writes the file out, the
// read-only reopen (which sorts); then a walk in index order, and the walk
// of the frequency command, feeding the values to the classes.
void time_table_steps(platform::Table& table, const std::string& folder,
                      const std::vector<double>& values, TableSteps& steps) {
  create_observations_table(table, folder);
  table.open();
  steps.append.push_back(bench::seconds_of([&] {
    for (double value : values) table.append_record({value});
  }));
  steps.close.push_back(bench::seconds_of([&] {
    table.set_index_name("vazaoindex");
    table.close();
  }));
  table.set_read_only(true);
  steps.reopen.push_back(bench::seconds_of([&] { table.open(); }));
  steps.walk.push_back(bench::seconds_of([&] {
    const int vazao = table.field_index("Vazao");
    double sum = 0;
    for (table.first(); !table.eof(); table.next()) sum += table.as_float(vazao);
    sink_value = sum;
  }));
  steps.walk_and_group.push_back(bench::seconds_of([&] {
    const int vazao = table.field_index("Vazao");
    std::int64_t classes = 0;
    analysis::FrequencyClasses grouping(table.record_count(), [&](const analysis::FrequencyClass&) { ++classes; });
    for (table.first(); !table.eof(); table.next()) grouping.add(table.as_float(vazao));
    grouping.finish();
    sink_value = static_cast<double>(classes);
  }));
  table.close();
  table.delete_table();
}

platform::dbf::Column observations_column() {
  return platform::dbf::column_for({"vazao", platform::FieldType::float64, 0, true});
}

platform::ChunkedColumn<double> column_of(const std::vector<double>& values) {
  platform::ChunkedColumn<double> column;
  for (double value : values) column.push_back(value);
  return column;
}

// The classes of `sorted` (largest first) as the frequency command forms them.
std::vector<analysis::FrequencyClass> classes_of(const std::vector<double>& sorted) {
  std::vector<analysis::FrequencyClass> classes;
  analysis::FrequencyClasses grouping(static_cast<std::int32_t>(sorted.size()),
                                      [&](const analysis::FrequencyClass& c) { classes.push_back(c); });
  for (double value : sorted) grouping.add(value);
  grouping.finish();
  return classes;
}

// The answers one run of the three commands asks for: the station file,
// Yes to the daily/monthly question, the report's path.
void answer_one_run(ScriptedHost& host, const std::string& station_file, const std::string& report) {
  host.open_answers.push_back(station_file);
  host.box_answers.push_back(platform::Button::yes);
  host.save_answers.push_back(report);
}

// False when the commands showed a box other than the daily/monthly
// question, whose texts go to standard error, so that a benchmark never
// times a failed command. Forgets the boxes shown.
bool only_the_daily_question(ScriptedHost& host) {
  bool quiet = host.errors.empty();
  for (const ShownError& error : host.errors) std::fprintf(stderr, "%s\n", error.text.c_str());
  for (const ShownBox& box : host.boxes) {
    if (box.kind == platform::MessageKind::confirmation) continue;
    std::fprintf(stderr, "%s\n", box.text.c_str());
    quiet = false;
  }
  host.boxes.clear();
  host.errors.clear();
  return quiet;
}

std::string make_temp_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "loader_bench.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: loader_bench STATION_FILE|SERIES.DES [RUNS]\n");
    return 2;
  }
  const std::string station_file = std::filesystem::absolute(argv[1]).lexically_normal().string();
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::string temp_folder = make_temp_folder();
  const std::string report = temp_folder + "/report.txt";

  platform::PosixFileSystem posix_files;
  bench::CountingFileSystem files(posix_files);
  platform::Engine engine(files, '.', temp_folder);
  ScriptedHost host;
  app::Application application(host);
  application.set_title(app::design::application_title);
  app::TPrincipal window(host, engine);
  application.create_main_window(window);
  const long long memory_before = bench::peak_resident_bytes();

  // --- The three commands, as the batch front end runs them.
  std::vector<double> load_times, frequency_times, save_times, batch_times;
  std::array<bench::FileCallCounts, 3> calls{};
  for (int run = 0; run <= runs; ++run) {
    answer_one_run(host, station_file, report);
    files.reset();
    const double load = bench::seconds_of([&] { application.run([&] { window.Abrir1Click(); }); });
    calls[0] = files.counts();
    files.reset();
    const double frequency =
        bench::seconds_of([&] { application.run([&] { window.Frequncia1Click(); }); });
    calls[1] = files.counts();
    files.reset();
    const double save = bench::seconds_of([&] { application.run([&] { window.Salvar1Click(); }); });
    calls[2] = files.counts();
    if (!only_the_daily_question(host)) return 1;
    if (run == 0) continue;  // the warm-up
    load_times.push_back(load);
    frequency_times.push_back(frequency);
    save_times.push_back(save);
    batch_times.push_back(load + frequency + save);
  }
  const long long memory_peak = bench::peak_resident_bytes();
  const std::int64_t observations = window.Frequencia.record_count();
  const std::int64_t classes = window.resultado.record_count();
  const bool text_series = is_text_series(station_file);
  if (text_series) {
    std::printf("text series: %s\n", station_file.c_str());
    std::printf("%lld values loaded, %lld classes\n", static_cast<long long>(observations),
                static_cast<long long>(classes));
  } else {
    const auto records =
        static_cast<std::int64_t>(std::filesystem::file_size(station_file) / input::msdhd::record_size);
    std::printf("station file: %s\n", station_file.c_str());
    std::printf("%lld records, %lld daily slots, %lld values loaded, %lld classes\n",
                static_cast<long long>(records), static_cast<long long>(records * 372),
                static_cast<long long>(observations), static_cast<long long>(classes));
  }
  std::printf("\ncommands (median of %d runs after a warm-up):\n", runs);
  print_time("open: load the daily values", bench::median(load_times), observations, "value");
  print_time("frequency table", bench::median(frequency_times), observations, "value");
  print_time("save the report", bench::median(save_times), classes, "class");
  print_time("the three together", bench::median(batch_times), observations, "value");
  std::printf("\npeak resident memory: %.1f MB (%.1f MB before the first load)\n",
              static_cast<double>(memory_peak) / 1e6, static_cast<double>(memory_before) / 1e6);
  std::printf("  %.1f bytes per observation (%.1f above the start)\n",
              static_cast<double>(memory_peak) / static_cast<double>(observations),
              static_cast<double>(memory_peak - memory_before) / static_cast<double>(observations));
  std::printf("\nfile calls of each command (one run):\n");
  print_calls("open", calls[0]);
  print_calls("frequency", calls[1]);
  print_calls("save", calls[2]);
  std::fflush(stdout);

  // --- The load, step by step.
  std::printf("\nthe load, step by step (medians of %d runs):\n", runs);
  std::vector<double> values;
  if (text_series) {
    time_step("read and cut the lines only (TextReader)", runs, observations, "value", [&] {
      cut_text_lines(files, station_file);
    });
    time_step("read + text_to_double, no table", runs, observations, "value", [&] {
      values = convert_text_values(files, station_file);
    });
  } else {
    time_step("read the records only (TypedFile)", runs, observations, "value", [&] {
      read_records(files, station_file);
    });
    time_step("read + decode with the daily rules, summed only", runs, observations, "value", [&] {
      sink_value = sum_daily_values(files, station_file);
    });
    time_step("read + decode with the daily rules, no table", runs, observations, "value", [&] {
      values = decode_daily_values(files, station_file);
    });
  }

  const platform::dbf::Column column = observations_column();
  time_step("  of an append: format_value (dBase text)", runs, observations, "value", [&] {
    char text[platform::dbf::max_width + 1];
    double sum = 0;
    for (double value : values) {
      platform::dbf::format_value(value, column, text);
      sum += text[column.width - 1];
    }
    sink_value = sum;
  });
  const std::string dbf_path = engine.private_directory() + "/benchdbf.dbf";
  time_step("  of an append: copy + DbfFile (text written in batches)", runs, observations, "value", [&] {
    auto file = platform::dbf::DbfFile::create(files, dbf_path, {column});
    platform::RecordStore store(1);
    std::array<std::optional<double>, 1> record;
    for (double value : values) {
      record[0] = value;
      store.append(record);
      file->append_last(store);
    }
    file->close();
  });
  posix_files.remove(dbf_path);
  time_step("  of an append: RecordStore::append (memory copy)", runs, observations, "value", [&] {
    platform::RecordStore store(1);
    std::array<std::optional<double>, 1> record;
    for (double value : values) {
      record[0] = value;
      store.append(record);
    }
    sink_value = store.value(store.size() - 1, 0);
  });

  platform::Table table(engine);
  TableSteps steps;
  time_table_steps(table, engine.private_directory(), values, steps);  // warm-up
  steps = {};
  for (int run = 0; run < runs; ++run) time_table_steps(table, engine.private_directory(), values, steps);
  print_time("Table::append_record of every value", bench::median(steps.append), observations, "value");
  print_time("switch to the index, close (file written out)", bench::median(steps.close), observations,
             "value");
  print_time("reopen read-only (sorts the index)", bench::median(steps.reopen), observations, "value");
  const platform::ChunkedColumn<double> value_column = column_of(values);
  auto order = platform::sorted_order(value_column, true).records;
  time_step("  of the reopen: sorted_order alone (radix sort)", runs, observations, "value", [&] {
    order = platform::sorted_order(value_column, true).records;
  });

  // --- The frequency pass, step by step.
  std::printf("\nthe frequency pass, step by step (medians of %d runs):\n", runs);
  print_time("walk in index order: first/next/as_float", bench::median(steps.walk), observations,
             "value");
  time_step("  the same reads from the arrays: values[order[i]]", runs, observations, "value", [&] {
    double sum = 0;
    for (std::size_t row = 0; row < order.size(); ++row) sum += value_column[order[row]];
    sink_value = sum;
  });
  std::vector<double> sorted(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = value_column[order[i]];
  time_step("  a walk of the values stored in sorted order", runs, observations, "value", [&] {
    double sum = 0;
    for (double value : sorted) sum += value;
    sink_value = sum;
  });
  time_step("store_real48 of every value", runs, observations, "value", [&] {
    long double sum = 0;
    for (double value : sorted) sum += platform::store_real48(value);
    sink_value = static_cast<double>(sum);
  });
  std::vector<analysis::FrequencyClass> found;
  time_step("FrequencyClasses over the sorted values", runs, observations, "value", [&] {
    found = classes_of(sorted);
  });
  print_time("walk in index order feeding FrequencyClasses", bench::median(steps.walk_and_group),
             observations, "value");

  // --- The report, step by step.
  std::printf("\nthe report, step by step (medians of %d runs):\n", runs);
  const auto class_count = static_cast<std::int64_t>(found.size());
  time_step("format_class_line of every class", runs, class_count, "class", [&] {
    std::size_t bytes = 0;
    for (const analysis::FrequencyClass& c : found)
      bytes += output::report_format::format_class_line(c.vazao, c.nobs, c.frel, c.facu).size();
    sink_value = static_cast<double>(bytes);
  });

  application.run([&] { window.Close(); });
  std::filesystem::remove_all(temp_folder);
  return 0;
}
