// The main window's stored design: the settings the window is created with
// (caption, place and size, dialog filters, menu captions). The Qt window
// renders them; the core keeps them as data.
#pragma once

namespace cp::app::design {

inline constexpr const char* application_title = "Curva de Permanência";
inline constexpr const char* window_caption = "Cálculo da Curva de Permanência";

// Outer frame, in screen pixels.
inline constexpr int window_left = 200;
inline constexpr int window_top = 112;
inline constexpr int window_width = 440;
inline constexpr int window_height = 300;

// Dialog filters: a bar separates a description from its patterns and one
// entry from the next; ";" separates patterns.
inline constexpr const char* open_filter =
    "MSDHD (*.DSC)|*.DSC;*.dsc|TEXTO (*.TXT)|*.TXT;*.txt|DUVEK (*.DES) |*.DES;*.des";
inline constexpr const char* save_filter = "TEXTO (*.TXT)|*.TXT";
// The agencies' daily-flow files, told apart by their content.
inline constexpr const char* import_filter =
    "Hidroweb (*.csv, *.txt, *.zip)|*.csv;*.CSV;*.txt;*.TXT;*.zip;*.ZIP"
    "|USGS RDB (*.rdb, *.txt)|*.rdb;*.RDB;*.txt;*.TXT"
    "|GRDC (*.txt)|*.txt;*.TXT;*.day;*.DAY"
    "|CSV de datas e vazões (*.csv)|*.csv;*.CSV"
    "|Todos os arquivos (*)|*";

inline constexpr const char* caption_arquivos = "&Arquivos";
inline constexpr const char* caption_abrir = "A&brir";
inline constexpr const char* caption_importar = "&Importar...";
inline constexpr const char* caption_salvar = "&Salvar";
inline constexpr const char* caption_frequencia = "&Frequência";
inline constexpr const char* caption_grafico = "&Gráfico";
inline constexpr const char* caption_sair = "&Sair";

}  // namespace cp::app::design
