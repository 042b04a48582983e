// --tarefas: several inputs run at once, each on a window and a work folder
// of its own, and still write what a run of one input after another writes,
// in input order.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "cli/batch_run.h"
#include "platform/files/file_system.h"
#include "support/batch_fixture.h"

using namespace cp;

namespace {

// The options are read against the real files.
platform::PosixFileSystem files;

using test_support::read_file;
using test_support::write_file;

TEST(BatchTasksOption, AcceptedAndRefused) {
  const auto three = cli::parse_batch_options(files, {"--tarefas", "3", "A.DSC"});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(three)) << std::get<std::string>(three);
  EXPECT_EQ(std::get<cli::BatchOptions>(three).tasks, 3u);
  const auto unset = cli::parse_batch_options(files, {"A.DSC"});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(unset));
  EXPECT_EQ(std::get<cli::BatchOptions>(unset).tasks, 0u);  // the number of cores

  const std::string positive = "\" (um número inteiro positivo)";
  const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
      {{"--tarefas", "0", "A.DSC"}, "valor inválido em --tarefas: \"0" + positive},
      {{"--tarefas", "-2", "A.DSC"}, "valor inválido em --tarefas: \"-2" + positive},
      {{"--tarefas", "dois", "A.DSC"}, "valor inválido em --tarefas: \"dois" + positive},
      {{"--tarefas", "1.5", "A.DSC"}, "valor inválido em --tarefas: \"1.5" + positive},
      {{"--tarefas", " 2", "A.DSC"}, "valor inválido em --tarefas: \" 2" + positive},
      {{"--tarefas", "", "A.DSC"}, "valor inválido em --tarefas: \"" + positive},
      {{"--tarefas", "99999999999", "A.DSC"}, "valor inválido em --tarefas: \"99999999999" + positive},
      {{"A.DSC", "--tarefas"}, "a opção --tarefas precisa do número de tarefas"},
      {{"--tarefas", "2", "--tarefas", "3", "A.DSC"}, "a opção --tarefas foi dada mais de uma vez"},
  };
  for (const auto& [arguments, reason] : refused) {
    const auto parsed = cli::parse_batch_options(files, arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << reason;
    EXPECT_EQ(std::get<std::string>(parsed), reason);
  }
}

class BatchTasks : public BatchFixture {
 protected:
  // A station file whose March starts with `first` and then falls day by
  // day, so that each input has a report of its own.
  std::string station(const std::string& name, int first) {
    StationRecord record;
    for (int day = 1; day <= 10; ++day) record.set_daily(3, day, first - day);
    write_file(temp.file(name), record.bytes());
    return temp.file(name);
  }

  // Ten inputs, of which the third, the fourth and the ninth do not exist.
  std::vector<std::string> inputs() {
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i) {
      std::string name(1, 'P');
      name += std::to_string(i);
      name += ".DSC";
      paths.push_back(i == 2 || i == 3 || i == 8 ? temp.file(name) : station(name, 20 + 7 * i));
    }
    return paths;
  }

  // The run of `arguments` then `inputs` with --tarefas `tasks`, and its
  // summary CSV.
  std::pair<BatchResult, std::string> run_with(const std::string& tasks, std::vector<std::string> arguments,
                                               const std::vector<std::string>& inputs) {
    const std::string summary = temp.file("resumo-" + tasks + ".csv");
    arguments.insert(arguments.end(), {"--tarefas", tasks, "--csv-resumo", summary});
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    BatchResult result = run(arguments);
    return {result, read_file(summary)};
  }
};

TEST_F(BatchTasks, FourAtOnceWriteWhatOneAfterAnotherWrites) {
  const std::vector<std::string> paths = inputs();
  std::string missing;
  for (int i : {2, 3, 8}) missing += paths[i] + " não existe.\n";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-o", "-"}, std::vector<std::string>{"--resumo"}}) {
    const auto [one, one_summary] = run_with("1", arguments, paths);
    const auto [four, four_summary] = run_with("4", arguments, paths);
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(four.status, 1);
    EXPECT_EQ(one.err, missing);  // each input's message in input order
    EXPECT_EQ(four.err, missing);
    EXPECT_EQ(four.out, one.out);
    EXPECT_EQ(four_summary, one_summary);
    // Every input that exists is in the output, in input order.
    std::size_t at = 0;
    for (int i : {0, 1, 4, 5, 6, 7, 9}) {
      at = four.out.find("Arquivo de Entrada: " + paths[i] + (arguments[0] == "-o" ? "\r\n" : "\n"), at);
      EXPECT_NE(at, std::string::npos) << paths[i];
    }
    at = 0;
    for (int i = 0; i < 10; ++i) {
      at = four_summary.find(paths[i] + ";", at);
      EXPECT_NE(at, std::string::npos) << paths[i];
    }
  }
}

TEST_F(BatchTasks, MoreTasksThanInputsAndReportsIntoAFolder) {
  const std::vector<std::string> paths = {station("A.DSC", 30), station("B.DSC", 40)};
  const std::string folder = temp.file("relatorios") + "/";
  std::filesystem::create_directory(folder);
  std::filesystem::create_directory(temp.file("um"));
  const auto [result, summary] = run_with("16", {"-o", folder}, paths);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  const auto [one, one_summary] = run_with("1", {"-o", temp.file("um") + "/"}, paths);
  EXPECT_EQ(summary, one_summary);
  EXPECT_EQ(read_file(folder + "A.TXT"), read_file(temp.file("um") + "/A.TXT"));
  EXPECT_EQ(read_file(folder + "B.TXT"), read_file(temp.file("um") + "/B.TXT"));
}

TEST_F(BatchTasks, AnInputThatFailsLateKeepsItsMessageBeforeTheNextOnes) {
  // A long station file whose CSV cannot be written (its name is a link
  // into a missing folder) fails after its whole frequency pass; the missing file after it
  // fails at once, but its message comes second.
  std::string records;
  for (int year = 0; year < 300; ++year) {
    StationRecord record;
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= 28; ++day) record.set_daily(month, day, year * 1000 + month * 31 + day);
    records += record.bytes();
  }
  write_file(temp.file("LONGO.DSC"), records);
  const std::string tables = temp.file("tabelas");
  std::filesystem::create_directories(tables);
  std::filesystem::create_symlink(temp.file("falta/LONGO.csv"), tables + "/LONGO.csv");
  const std::vector<std::string> paths = {temp.file("LONGO.DSC"), temp.file("NADA.DSC"),
                                          station("A.DSC", 30)};
  const auto [one, one_summary] = run_with("1", {"--csv", tables + "/"}, paths);
  const auto [three, three_summary] = run_with("3", {"--csv", tables + "/"}, paths);
  EXPECT_EQ(three.status, 1);
  EXPECT_EQ(one.err, paths[0] + ": Invalid filename.\n" + paths[1] + " não existe.\n");
  EXPECT_EQ(three.err, one.err);
  EXPECT_EQ(three_summary, one_summary);
}

// Standard output that takes nothing, as a full device.
class FullDevice : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST_F(BatchTasks, OutputsThatCannotBeWrittenFailTheirInputsInOrder) {
  const std::vector<std::string> paths = {station("A.DSC", 30), temp.file("NADA.DSC"), station("B.DSC", 40)};
  const std::string missing = paths[1] + " não existe.\n";
  for (const std::string tasks : {"1", "3"}) {
    SCOPED_TRACE(tasks);
    FullDevice device;
    std::ostream out(&device);
    std::ostringstream err;
    const std::string summary = temp.file("resumo-" + tasks + ".csv");
    std::vector<std::string> arguments = {"--resumo", "--tarefas", tasks, "--csv-resumo", summary};
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    const cli::BatchOptions options = std::get<cli::BatchOptions>(cli::parse_batch_options(files, arguments));
    EXPECT_EQ(cli::run_batch(options, out, err, files, '.', engine_root.path()), 1);
    const std::string failure = ": Não foi possível escrever o resumo na saída padrão.\n";
    EXPECT_EQ(err.str(), paths[0] + failure + missing + paths[2] + failure);
    const std::string lines = read_file(summary);
    EXPECT_NE(lines.find(paths[0] + ";"), std::string::npos);
    EXPECT_LT(lines.find(paths[0] + ";"), lines.find(paths[2] + ";"));
    EXPECT_NE(lines.find("Não foi possível escrever o resumo na saída padrão."), std::string::npos);
  }
  EXPECT_EQ(read_file(temp.file("resumo-3.csv")), read_file(temp.file("resumo-1.csv")));
}

// Counts the station files opened, from any thread.
class OpenedInputs : public platform::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;

  std::unique_ptr<platform::File> open(const std::string& path, platform::OpenMode mode) override {
    if (path.ends_with(".DSC")) {
      {
        const std::lock_guard lock(mutex_);
        opened_.insert(path);
      }
      changed_.notify_all();
    }
    return ForwardingFileSystem::open(path, mode);
  }

  // The number opened once more than `count` are, or after a second.
  std::size_t opened_after_more_than(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(1), [&] { return opened_.size() > count; });
    return opened_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<std::string> opened_;
};

// Standard output whose first write first calls `before_first`.
class HeldOutput : public std::stringbuf {
 public:
  explicit HeldOutput(std::function<void()> before_first) : before_first_(std::move(before_first)) {}

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    if (before_first_) std::exchange(before_first_, {})();
    return std::stringbuf::xsputn(text, count);
  }

 private:
  std::function<void()> before_first_;
};

// While the first input's summary waits to be written, the windows run
// ahead of it by at most twice their number of inputs: every input's class
// table lives until it is handed on, so more would make the run's memory
// grow with the number of inputs.
TEST_F(BatchTasks, TheWindowsRunAheadOfTheOutputByAtMostTwiceTheirNumber) {
  std::vector<std::string> paths;
  for (int i = 0; i < 12; ++i) {
    std::string name = std::to_string(i);
    name += ".DSC";
    paths.push_back(station(name, 20 + 7 * i));
  }
  std::vector<std::string> arguments = {"--resumo", "--tarefas", "2"};
  arguments.insert(arguments.end(), paths.begin(), paths.end());
  const cli::BatchOptions options = std::get<cli::BatchOptions>(cli::parse_batch_options(files, arguments));
  OpenedInputs counting(files);
  std::size_t opened_before_first_output = 0;
  HeldOutput held([&] { opened_before_first_output = counting.opened_after_more_than(4); });
  std::ostream out(&held);
  std::ostringstream err;

  EXPECT_EQ(cli::run_batch(options, out, err, counting, '.', engine_root.path()), 0) << err.str();

  EXPECT_EQ(opened_before_first_output, 4u);
  std::size_t at = 0;
  for (const std::string& path : paths) {
    at = held.str().find("Arquivo de Entrada: " + path + "\n", at);
    EXPECT_NE(at, std::string::npos) << path;
  }
}

}  // namespace
