/*
 * Follows the two work tables, Frequencia and resultado, through the life of the window.
 * create_main_window creates them in the engine's private folder, and Close removes them together
 * with that folder. In between, LoadRun fills Frequencia and FrequencyRun fills resultado. Each
 * run prepares the tables when constructed, needs complete() to publish its result, and restores
 * the cursor and the control updates even when an exception ends it.
 */
#include "app/principal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/window_fixture.h"

using namespace cp;

namespace {

namespace fs = std::filesystem;

// Gives bare names in a set, because the order in which a directory is listed is unspecified.
std::set<std::string> files_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

using WorkTables = WindowFixture;

TEST_F(WorkTables, FormCreateLeavesTwoEmptyOpenWritableTablesInThePrivateFolder) {
  application.create_main_window(window);
  EXPECT_TRUE(host.errors.empty());

  const std::string folder = engine.private_directory();
  EXPECT_EQ(fs::path(folder).parent_path(), fs::path(temp.path()));
  // Masking with perms::all leaves the permission bits, which must be the owner's alone: nothing
  // for the group or for others.
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  // The comparison is exact, so any additional file in the folder, such as an index, would fail
  // it.
  EXPECT_EQ(files_in(folder), (std::set<std::string>{"arqtmp1.dbf", "arqtmp2.dbf"}));

  for (platform::Table* table : {&window.Frequencia, &window.resultado}) {
    EXPECT_TRUE(table->active());
    EXPECT_FALSE(table->read_only());
    EXPECT_EQ(table->record_count(), 0);
    EXPECT_EQ(table->index_name(), "");
    EXPECT_EQ(table->database_name(), folder);
  }
  ASSERT_EQ(window.Frequencia.fields().size(), 1u);
  EXPECT_EQ(window.Frequencia.fields()[0].name, "vazao");
  ASSERT_EQ(window.resultado.fields().size(), 4u);
  EXPECT_EQ(window.resultado.fields()[1].name, "nobs");
  EXPECT_EQ(window.resultado.fields()[1].type, platform::FieldType::integer32);
  EXPECT_EQ(window.fonte.data_set(), &window.Frequencia);
  EXPECT_EQ(host.cursor(), platform::Cursor::normal);
}

TEST_F(WorkTables, CloseRemovesBothTablesAndTheFolder) {
  application.create_main_window(window);
  const std::string folder = engine.private_directory();

  EXPECT_TRUE(window.Close());

  EXPECT_FALSE(fs::exists(folder));
  // The private folder was the only thing in the temporary one, so an empty parent shows that
  // nothing was left beside it either.
  EXPECT_TRUE(fs::is_empty(temp.path()));
  EXPECT_FALSE(window.Frequencia.active());
  EXPECT_FALSE(window.resultado.active());
}

TEST_F(WorkTables, AFailingCloseIsShownAndTheWindowStays) {
  application.create_main_window(window);
  // Every later removal is refused, so Close fails at its deletions. The error leaves Close as an
  // exception, which run turns into a box and a false result, and both table files stay.
  files.fail_remove(platform::io_code::access_denied);

  bool ends = true;
  EXPECT_FALSE(application.run([&] { ends = window.Close(); }));

  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0].caption, "Curva de Permanência");
  EXPECT_EQ(host.errors[0].text.back(), '.');
  EXPECT_TRUE(fs::exists(engine.private_directory() + "/arqtmp1.dbf"));
  EXPECT_TRUE(fs::exists(engine.private_directory() + "/arqtmp2.dbf"));
}

// A cleaner of the temporary folder may remove the work tables, or their
// whole folder, while the program runs: the close still ends it.
TEST_F(WorkTables, AWorkTableThatVanishedCountsAsDeletedAndTheCloseEnds) {
  // The last case has an empty name: the path built from it is the folder itself, so remove_all
  // takes away the whole folder.
  const std::vector<std::vector<std::string>> removed = {
      {"arqtmp1.dbf"}, {"arqtmp2.dbf"}, {"arqtmp1.dbf", "arqtmp2.dbf"}, {""}};
  for (const auto& names : removed) {
    SCOPED_TRACE(names.front());
    // Each round needs its own set, since Close removes the engine's folder. The window refers to
    // the host and the engine, so it is declared last and destroyed first.
    platform::Engine run_engine{files, '.', temp.path()};
    ScriptedHost run_host;
    app::Application run_application{run_host};
    app::TPrincipal run_window{run_host, run_engine};
    run_application.create_main_window(run_window);
    const std::string folder = run_engine.private_directory();
    for (const std::string& name : names) fs::remove_all(folder + "/" + name);

    // Starts false, so that true can only come from Close returning it.
    bool ends = false;
    EXPECT_TRUE(run_application.run([&] { ends = run_window.Close(); }));

    EXPECT_TRUE(ends);
    EXPECT_TRUE(run_host.errors.empty());
    EXPECT_FALSE(fs::exists(folder));
  }
}

TEST_F(WorkTables, StartingAgainReplacesLeftoverTablesWithoutAMessage) {
  application.create_main_window(window);
  window.Frequencia.append_record({5.0});
  // Closing without deleting leaves a table file with one record on disk, as an earlier run might.
  // The second creation must replace it, hence the count of 0.
  window.Frequencia.close();

  application.create_main_window(window);

  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(window.Frequencia.record_count(), 0);
}

TEST_F(WorkTables, AFailedFormCreateIsShownAndTheWindowGoesOn) {
  // The private folder exists, still empty, before the window is created, and fs::remove deletes
  // only empty folders. Without it the first table cannot be created.
  fs::remove(engine.private_directory());

  application.create_main_window(window);

  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0].caption, "Curva de Permanência");
  EXPECT_FALSE(window.Frequencia.active());
  // The empty name shows that the creation stopped before it reached resultado.
  EXPECT_EQ(window.resultado.table_name(), "");
}

TEST_F(WorkTables, LoadRunStatesAfterPreparationAndCompletion) {
  application.create_main_window(window);
  // This record must be gone once the run has begun.
  window.Frequencia.append_record({1.0});
  {
    // Constructing the run closes resultado, empties Frequencia and leaves it writable, stops its
    // control updates and shows the hourglass.
    app::LoadRun run(window);
    EXPECT_FALSE(window.resultado.active());
    EXPECT_TRUE(window.Frequencia.active());
    EXPECT_FALSE(window.Frequencia.read_only());
    EXPECT_EQ(window.Frequencia.record_count(), 0);
    EXPECT_EQ(window.Frequencia.controls_disabled_count(), 1);
    EXPECT_EQ(host.cursor(), platform::Cursor::hourglass);
    window.Frequencia.append_record({2.0});
    window.Frequencia.append_record({7.0});
    // Completing makes the table read-only and puts the index on it. The run itself ends with the
    // block, before the checks that follow.
    run.complete(app::work_tables::prefix_msdhd_daily);
  }
  EXPECT_TRUE(window.Frequencia.read_only());
  EXPECT_EQ(window.Frequencia.index_name(), "vazaoindex");
  // The index orders flows from high to low: 7 was appended after 2 and still comes first.
  EXPECT_DOUBLE_EQ(window.Frequencia.float_at(0, 0), 7.0);
  EXPECT_EQ(window.Frequencia.controls_disabled_count(), 0);
  EXPECT_EQ(host.cursor(), platform::Cursor::normal);
  // Nothing follows "Arquivo " because no input file was chosen in this test.
  EXPECT_EQ(host.caption(), "Cálculo da Curva de Permanência Diária - Arquivo ");
}

TEST_F(WorkTables, AFailedRunResumesTheUpdatesItStoppedAndRestoresTheCursor) {
  application.create_main_window(window);

  // The exception leaves the block before complete() is reached, so only the run's destructor can
  // undo what its constructor did.
  EXPECT_FALSE(application.run([&] {
    app::LoadRun run(window);
    throw std::runtime_error("Read beyond end of file");
  }));
  // A frequency run must be able to start after the failed load, which had closed resultado.
  EXPECT_FALSE(application.run([&] {
    app::FrequencyRun run(window);
    throw std::runtime_error("Disk full");
  }));

  // Zero after two failed runs shows that each one undid exactly the one disabling it had made.
  EXPECT_EQ(window.Frequencia.controls_disabled_count(), 0);
  EXPECT_EQ(host.cursor(), platform::Cursor::normal);
  ASSERT_EQ(host.errors.size(), 2u);
  // The application adds the full stop; the exception's text has none.
  EXPECT_EQ(host.errors[0].text, "Read beyond end of file.");
  EXPECT_EQ(host.errors[1].text, "Disk full.");
}

TEST_F(WorkTables, FrequencyRunShowsTheFrequencyTableReadOnly) {
  application.create_main_window(window);
  {
    app::FrequencyRun run(window);
    EXPECT_TRUE(window.resultado.active());
    // The table must stay writable until complete(), so that the run's owner can append the
    // classes.
    EXPECT_FALSE(window.resultado.read_only());
    EXPECT_EQ(window.Frequencia.controls_disabled_count(), 1);
    run.complete();
  }
  EXPECT_TRUE(window.resultado.read_only());
  // No index is set, unlike after a load, so the rows are shown in the order in which they were
  // written.
  EXPECT_EQ(window.resultado.index_name(), "");
  EXPECT_EQ(window.fonte.data_set(), &window.resultado);
  EXPECT_EQ(window.Frequencia.controls_disabled_count(), 0);
}

}  // namespace
