/*
 * Checks the main window's menus and dialog filters as built, then its commands as run through the
 * application. A command that throws does not end the program: the application catches the error,
 * shows it through the host and returns false. Tests that run commands call create_main_window
 * first, because it prepares the work tables the commands use. The scripted host records boxes,
 * captions and close requests for the tests to read.
 */
#include "app/principal.h"

#include <gtest/gtest.h>

#include <new>

#include "support/window_fixture.h"

using namespace cp;

namespace {

using MainWindow = WindowFixture;

TEST_F(MainWindow, MenuTreeAsDesigned) {
  ASSERT_EQ(window.MainMenu1.Items.size(), 4u);
  const app::TMenuItem& arquivos = *window.MainMenu1.Items[0];
  EXPECT_EQ(arquivos.Caption, "&Arquivos");
  ASSERT_EQ(arquivos.Items.size(), 3u);
  EXPECT_EQ(arquivos.Items[0]->Caption, "A&brir");
  EXPECT_EQ(arquivos.Items[1]->Caption, "&Importar...");
  EXPECT_EQ(arquivos.Items[1]->OnClick, &app::TPrincipal::Importar1Click);
  EXPECT_EQ(arquivos.Items[2]->Caption, "&Salvar");
  EXPECT_EQ(window.MainMenu1.Items[1]->Caption, "&Frequência");
  // A top-level item without children acts as a command when clicked, so nothing may be added
  // below it without changing that.
  EXPECT_TRUE(window.MainMenu1.Items[1]->Items.empty());
  EXPECT_EQ(window.MainMenu1.Items[2]->Caption, "&Gráfico");
  EXPECT_TRUE(window.MainMenu1.Items[2]->Items.empty());
  EXPECT_EQ(window.MainMenu1.Items[2]->OnClick, &app::TPrincipal::Grafico1Click);
  EXPECT_EQ(window.MainMenu1.Items[3]->Caption, "&Sair");
  EXPECT_TRUE(window.MainMenu1.Items[3]->Items.empty());
}

// create_main_window is not called here: filters, empty paths and the grid's data source must hold
// from the window's construction on.
TEST_F(MainWindow, DialogFiltersAndEmptyPaths) {
  EXPECT_EQ(window.Abrir.filter,
            "MSDHD (*.DSC)|*.DSC;*.dsc|TEXTO (*.TXT)|*.TXT;*.txt|DUVEK (*.DES) |*.DES;*.des");
  EXPECT_EQ(window.salvar.filter, "TEXTO (*.TXT)|*.TXT");
  EXPECT_EQ(window.Abrir.filter_index, 1);
  EXPECT_EQ(window.input_path(), "");
  EXPECT_EQ(window.report_path(), "");
  EXPECT_EQ(window.DBGrid1.DataSource, &window.fonte);
}

TEST_F(MainWindow, SairAsksTheHostToClose) {
  application.create_main_window(window);
  EXPECT_TRUE(choose(window.Sair1));
  EXPECT_EQ(host.close_requests, 1);
}

TEST_F(MainWindow, FrequenciaShowsTheFrequencyTableAndKeepsTheCaption) {
  application.create_main_window(window);
  window.Frequencia.append_record({4.0});

  EXPECT_TRUE(choose(window.Frequncia1));

  EXPECT_EQ(window.fonte.data_set(), &window.resultado);
  EXPECT_EQ(window.resultado.record_count(), 1);
  // The host lists each caption set. An empty list means that neither the creation nor the command
  // changed it.
  EXPECT_TRUE(host.captions.empty());
}

TEST_F(MainWindow, AnErrorOfACommandIsShownWithAFullStopAndTheTitle) {
  application.create_main_window(window);
  // Deleting the result table behind the window's back makes the next Frequência command fail.
  window.resultado.close();
  window.resultado.delete_table();

  EXPECT_FALSE(choose(window.Frequncia1));

  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0].caption, "Curva de Permanência");
  // The 20 characters compared are exactly the length of "Table does not exist"; the rest of the
  // message is left open.
  EXPECT_EQ(host.errors[0].text.substr(0, 20), "Table does not exist");
  EXPECT_EQ(host.cursor(), platform::Cursor::normal);
}

// Running out of memory is said in the user's language, not as the
// library's "std::bad_alloc"; the window goes on.
TEST_F(MainWindow, ACommandOutOfMemoryIsShownAsSuch) {
  application.create_main_window(window);

  // The exception is thrown inside run directly, with no real shortage of memory. The command
  // after it must succeed and add no second error.
  EXPECT_FALSE(application.run([] { throw std::bad_alloc(); }));
  EXPECT_TRUE(choose(window.Frequncia1));

  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0].text, "Memória insuficiente para concluir o comando.");
  EXPECT_EQ(host.errors[0].caption, "Curva de Permanência");
}

}  // namespace
