// The dossier of a station as an A4 PDF (--estudo, "Relatório do
// estudo..."): output/study_dossier.h's texts and tables laid out on
// portrait pages with the figures drawn in vector (the hydrograph and the
// gaps by year, plot/study_hydrograph.h; the curve and the annual band,
// plot/curve_chart.h; the minima's frequency plot, plot/minima_chart.h),
// every table broken across pages with its heading repeated
// (plot/study_table_pages.h), the fonts embedded by Qt's PDF writer.
// Requires a QApplication (Qt Charts draws with widgets).
#pragma once

#include <QByteArray>
#include <string>

#include "output/study_dossier.h"
#include "platform/files/file_system.h"
#include "plot/study_figures.h"

namespace cp::plot {

inline constexpr const char* study_report_title = "Estudo de permanência e vazões mínimas";

// The PDF's bytes: page 1 the station, the choices, the summary, the
// program and the date; then the daily series and its gaps, the curve and
// its reference flows, the annual band and the monthly curves, the annual
// minima and their frequency plot (plot/minima_chart.h), Q(D,T) and its
// fits' bounds, tests and rank; without dates, the curve and its flows only, with
// output::study_dossier::no_dates_note where the others would be. Raises
// ImageError "Não foi possível gerar o arquivo PDF" when Qt cannot write it.
QByteArray study_report_pdf(const output::study_dossier::Dossier& dossier, const StudyFigures& figures);

// Writes study_report_pdf to `path` whole (an existing file replaced only
// once it is written). Raises study_report_pdf's error and ImageError "Não
// foi possível gravar o relatório do estudo PATH: " + the file system's
// message when writing fails.
void write_study_report(platform::FileSystem& files, const std::string& path,
                        const output::study_dossier::Dossier& dossier, const StudyFigures& figures);

}  // namespace cp::plot
