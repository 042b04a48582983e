/*
 * Builds a station's report as a PDF in memory and then writes it to a file. A page writer and a
 * painter over a byte buffer are handed to Pages, which holds the current height on the page and
 * the page number. The section functions below it call it in reading order, and its blocks measure
 * themselves, move to a new page when the room is short, draw, and move the height down. Dated
 * dossiers get the daily series, the yearly and monthly curves and the low flows; others get a
 * note instead. The file is touched only once the whole PDF exists.
 */
#include "plot/study_report.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/errors.h"
#include "platform/files/partial_file.h"
#include "plot/curve_chart.h"
#include "plot/curve_image.h"
#include "plot/minima_chart.h"
#include "plot/study_hydrograph.h"
#include "plot/study_table_pages.h"

namespace cp::plot {
namespace {

using output::study_dossier::Dossier;
using output::study_dossier::SummaryItem;
using output::study_dossier::Table;

// The page is laid out in the screen's units, 96 to the inch; the PDF
// writer prints them at that size.
constexpr double units_per_inch = 96;
// About 3.78 units to the millimetre, which makes the A4 page about 794 by 1123 units.
constexpr double units_per_mm = units_per_inch / 25.4;
// A point in the page's units: the charts are laid out in points, as a
// picture file's (plot/print_style.h), and drawn scaled to the page.
constexpr double units_per_point = units_per_inch / 72;
constexpr double page_width = 210 * units_per_mm;
constexpr double page_height = 297 * units_per_mm;
// The margins leave a text width of 174 mm (about 658 units) and, with the footer's room taken
// off, 251 mm of height for the blocks of one page.
constexpr double margin = 18 * units_per_mm;
constexpr double footer_room = 10 * units_per_mm;
constexpr double cell_padding = 4;
constexpr double gap = 8;  // between blocks

QFont font_of(double points, bool bold = false) {
  QFont font;
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QString text_of(const std::string& utf8) { return QString::fromStdString(utf8); }

// True when the column holds a number and every other cell of it is a
// number, empty or the mark of no value, so that it is aligned at the right.
bool numeric_column(const Table& table, std::size_t column) {
  // Only the first character is looked at, so a cell such as 1990/1991 counts as a number too.
  const auto is_number = [](const std::string& cell) {
    return !cell.empty() && (cell[0] == '-' || (cell[0] >= '0' && cell[0] <= '9'));
  };
  const auto no_value = [](const std::string& cell) { return cell.empty() || cell == "—" || cell == "sem valor"; };
  bool any = false;
  for (const std::vector<std::string>& row : table.rows) {
    const std::string& cell = row.at(column);
    if (!is_number(cell) && !no_value(cell)) return false;
    any = any || is_number(cell);
  }
  // A column with nothing but marks of no value is not numeric and stays at the left.
  return any;
}

// Draws `chart`, laid out in points (its options' units_per_point 1), over
// `target`, the target's size in points.
void paint_chart(QPainter& painter, std::unique_ptr<QChart> owned, const QRectF& target) {
  QGraphicsScene scene;
  // The scene takes ownership of an item added to it, so the pointer gives it up first; the scene
  // deletes the chart when this function returns.
  QChart* chart = owned.release();
  scene.addItem(chart);
  // Page units are turned into points, 4/3 units each: a target 658 wide gives a chart about 493
  // wide. Rendering then scales it back up, text and lines included, and as both rectangles have
  // the same proportions nothing is stretched.
  chart->resize(target.size() / units_per_point);
  // A layout normally waits for an event to be carried out; none is handled before rendering, so
  // it is done here by hand.
  chart->layout()->activate();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  scene.render(&painter, target, chart->geometry());
  painter.restore();
}

// The pages as they are filled from the top down: each block asks for its
// room and goes to a new page when the page has not got it.
class Pages {
 public:
  // The painter must already be painting on the writer, because the first page's footer is drawn
  // at once. Both are only referred to and must outlive this object.
  Pages(QPdfWriter& writer, QPainter& painter, QString footer)
      : writer_(writer), painter_(painter), footer_(std::move(footer)) {
    start_page();
  }

  double width() const { return page_width - 2 * margin; }
  double room() const { return bottom() - y_; }
  void new_page() {
    // The writer's new page comes first, since the footer and the reset height belong to the page
    // just begun.
    if (!writer_.newPage()) throw ImageError("Não foi possível gerar o arquivo PDF");
    start_page();
  }
  void need(double height) {
    // On a page still empty the block is drawn even if it is too high: another page would offer no
    // more room and only leave a blank one behind.
    if (room() < height && y_ > margin) new_page();
  }
  // Room is not checked here; the next block that asks for its own finds out whether the page has
  // run out.
  void skip(double height) { y_ += height; }

  void title(const QString& text, double points) {
    const QFont font = font_of(points, true);
    const double height = text_height(text, font, width());
    need(height);
    draw_text(text, font, QRectF(margin, y_, width(), height));
    y_ += height + gap / 2;
  }

  // A section's title, kept on a page with `keep` more of its contents.
  void section(const QString& text, double keep) {
    const QFont font = font_of(13, true);
    need(QFontMetricsF(font).height() + keep);
    // The space above is added after the room was asked for, so a section that moved to a new page
    // starts right at its top.
    if (y_ > margin) y_ += gap;
    title(text, 13);
  }

  void paragraph(const QString& text, double points, const QColor& color = Qt::black) {
    const QFont font = font_of(points);
    const double height = text_height(text, font, width());
    need(height);
    // The colour is set after need(), because a new page sets the pen back to black; set earlier,
    // it would be lost for a paragraph that moves over.
    painter_.setPen(color);
    draw_text(text, font, QRectF(margin, y_, width(), height));
    painter_.setPen(Qt::black);
    y_ += height + 3;
  }

  // Label and value pairs, the labels in a column of their own.
  void items(const std::vector<SummaryItem>& items) {
    const QFont label_font = font_of(10, true);
    const QFont value_font = font_of(10);
    double label_width = 0;
    for (const SummaryItem& item : items)
      label_width = std::max(label_width, QFontMetricsF(label_font).horizontalAdvance(text_of(item.label + ":")));
    // The labels take at most 45 % of the width, so one very long label wraps instead of squeezing
    // the values out.
    label_width = std::min(label_width + cell_padding * 2, width() * 0.45);
    for (const SummaryItem& item : items) {
      const QString label = text_of(item.label + ":");
      const QString value = text_of(item.value);
      // Each pair is as high as the taller of its two texts and asks for room as a whole, so a
      // label and its value stay on the same page.
      const double height = std::max(text_height(label, label_font, label_width - cell_padding),
                                     text_height(value, value_font, width() - label_width));
      need(height);
      draw_text(label, label_font, QRectF(margin, y_, label_width - cell_padding, height));
      draw_text(value, value_font, QRectF(margin + label_width, y_, width() - label_width, height));
      y_ += height + 2;
    }
  }

  // A drawing `height` high across the text's width.
  void figure(double height, const std::function<void(QPainter&, const QRectF&)>& draw) {
    need(height);
    // The drawing is called once, before this returns, so it may refer to the caller's locals. It
    // gets the shared painter, and its rectangle is fixed after any change of page.
    draw(painter_, QRectF(margin, y_, width(), height));
    y_ += height + gap;
  }

  // The table across as many pages as it takes, the title and the columns'
  // headings on each (study_pages::table_pages), then its notes. Each
  // column is as wide as its widest text; when they do not fit across, the
  // widest column of words takes what the others leave and its cells wrap.
  void table(const Table& table) {
    y_ += gap / 2;
    const QFont font = font_of(8.5);
    QFont bold = font;
    bold.setBold(true);
    // The order matters from here on: widths decide where cells wrap, the wrapping decides the
    // rows' heights, and the heights decide the split into pages.
    std::vector<double> widths = column_widths(table, font);
    double total = 0;
    for (const double column : widths) total += column;
    if (total > width()) {
      // The first column is the fallback, whatever it holds; after it only a column of words that
      // is wider can be picked, so numbers in the other columns are never wrapped.
      std::size_t wrapped = 0;
      for (std::size_t column = 1; column < widths.size(); ++column)
        if (!numeric_column(table, column) && widths[column] > widths[wrapped]) wrapped = column;
      // With 658 units across, a total of 800 and a widest column of 400, that column gets 658 -
      // 400 = 258. It never goes below a quarter of the width.
      widths[wrapped] = std::max(width() - (total - widths[wrapped]), width() / 4);
    } else {
      // Spare width is shared equally, so the columns reach exactly as far as the heading's band
      // and the closing line.
      for (double& column : widths) column += (width() - total) / static_cast<double>(widths.size());
    }
    const QFont title_font = font_of(10, true);
    const double line_height = QFontMetricsF(font).height() + 2 * 2;
    const double title_height = QFontMetricsF(title_font).height() + 4;
    const double heading_height = title_height + line_height;
    std::vector<double> heights;
    for (const std::vector<std::string>& row : table.rows) {
      // A row is as high as its tallest cell, measured at the inner width draw_row will use; the 4
      // added are the 2 units it leaves above and below the text.
      double height = line_height;
      for (std::size_t column = 0; column < row.size(); ++column)
        height = std::max(height, text_height(text_of(row[column]), font, widths[column] - 2 * cell_padding) + 4);
      heights.push_back(height);
    }
    // The split is given the room left on this page and the height of an empty one. It has to be
    // settled beforehand, since the loop below draws rows without asking for room.
    const study_pages::TableLayout layout =
        study_pages::table_pages(heights, heading_height, room(), bottom() - margin);
    for (std::size_t piece = 0; piece < layout.pieces.size(); ++piece) {
      if (piece > 0 || layout.starts_on_new_page) new_page();
      const QString title = text_of(table.title) + (piece > 0 ? QStringLiteral(" (continuação)") : QString());
      draw_text(title, title_font, QRectF(margin, y_, width(), title_height));
      y_ += title_height;
      // The band is painted before the headings, as a fill would cover text already there.
      painter_.fillRect(QRectF(margin, y_, width(), line_height), QColor(225, 230, 238));
      draw_row(table.columns, widths, bold, line_height, table);
      const study_pages::TablePiece& rows = layout.pieces[piece];
      for (std::size_t row = rows.first; row < rows.first + rows.count; ++row) {
        // Counted from the piece's own first row, so on each page the row under the headings is
        // plain and the second one shaded.
        if ((row - rows.first) % 2 == 1)
          painter_.fillRect(QRectF(margin, y_, width(), heights[row]), QColor(246, 246, 246));
        draw_row(table.rows[row], widths, font, heights[row], table);
      }
      painter_.setPen(QPen(Qt::black, 0.75));
      painter_.drawLine(QPointF(margin, y_), QPointF(margin + width(), y_));
    }
    y_ += 4;
    // Notes are ordinary paragraphs, so they may run on to the next page without the table's
    // title.
    for (const std::string& note : table.notes) paragraph(text_of(note), 8.5, QColor(60, 60, 60));
    y_ += gap;
  }

 private:
  double bottom() const { return page_height - margin - footer_room; }

  // Puts the height back to the top margin and draws the footer straight away, at a fixed place
  // that the blocks' height never reaches into. The pen is left black, which the text blocks rely
  // on; the small font can stay, since they bring their own.
  void start_page() {
    ++page_;
    y_ = margin;
    painter_.setFont(font_of(8));
    painter_.setPen(QColor(90, 90, 90));
    const QRectF footer(margin, page_height - margin - footer_room / 2, width(), footer_room / 2);
    painter_.drawLine(QPointF(margin, footer.top() - 2), QPointF(margin + width(), footer.top() - 2));
    painter_.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, footer_);
    painter_.drawText(footer, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("página %1").arg(page_));
    painter_.setPen(Qt::black);
  }

  // The height of `text` in `font` in lines `width` wide, as draw_text
  // breaks them.
  double text_height(const QString& text, const QFont& font, double width) const {
    // Given the painter's device, the layout measures with the PDF's metrics and not the screen's.
    // draw_text does the same, so the height asked for is the height drawn.
    QTextLayout layout(text, font, painter_.device());
    return lay_out(layout, width, Qt::AlignLeft);
  }

  // Draws `text` in `font` from the top of `area`, in lines as wide as it,
  // broken at word boundaries, or inside a word longer than a line (a long
  // path), each line at the `side` of the area.
  void draw_text(const QString& text, const QFont& font, const QRectF& area, Qt::Alignment side = Qt::AlignLeft) {
    QTextLayout layout(text, font, painter_.device());
    lay_out(layout, area.width(), side);
    layout.draw(&painter_, area.topLeft());
  }

  // Both measuring and drawing go through here, which keeps their line breaks the same. Returns
  // the summed height of the lines.
  static double lay_out(QTextLayout& layout, double width, Qt::Alignment side) {
    QTextOption option(side);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // The width decides how much text the line takes, so it is set before the height is read and
      // before the next line is created.
      line.setLineWidth(width);
      line.setPosition(QPointF(0, height));
      height += line.height();
    }
    layout.endLayout();
    return height;
  }

  // Each row needs a cell for each column, as a shorter one makes at() throw; a longer one would
  // read past these widths later. Headings are measured in bold, the way they are drawn, and the
  // padding on both sides is included.
  std::vector<double> column_widths(const Table& table, const QFont& font) const {
    QFont bold = font;
    bold.setBold(true);
    std::vector<double> widths;
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
      double widest = QFontMetricsF(bold).horizontalAdvance(text_of(table.columns[column]));
      for (const std::vector<std::string>& row : table.rows)
        widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(text_of(row.at(column))));
      widths.push_back(widest + 2 * cell_padding);
    }
    return widths;
  }

  void draw_row(const std::vector<std::string>& cells, const std::vector<double>& widths, const QFont& font,
                double height, const Table& table) {
    double x = margin;
    for (std::size_t column = 0; column < cells.size(); ++column) {
      // The side comes from the table's cells even when the headings are drawn, so a heading
      // stands over its numbers. The first column is at the left even if numeric.
      const Qt::Alignment side = column > 0 && numeric_column(table, column) ? Qt::AlignRight : Qt::AlignLeft;
      draw_text(text_of(cells[column]), font,
                QRectF(x + cell_padding, y_ + 2, widths[column] - 2 * cell_padding, height - 4), side);
      x += widths[column];
    }
    // Moved only after the last cell, since all cells of the row share the same top.
    y_ += height;
  }

  QPdfWriter& writer_;
  QPainter& painter_;
  QString footer_;
  // Raised at each page start, so the first page is 1.
  int page_ = 0;
  // Where the next block begins, in page units from the top of the page; equal to the margin while
  // the page is empty.
  double y_ = margin;
};

CurveBand band_of(const analysis::curve_families::Band& band) {
  return {{analysis::curve_families::annual_percents.begin(), analysis::curve_families::annual_percents.end()},
          band.lower,
          band.median,
          band.upper};
}

void curve_chart(Pages& pages, const Dossier& dossier, const StudyFigures& figures, std::optional<CurveBand> band) {
  pages.figure(118 * units_per_mm, [&](QPainter& painter, const QRectF& area) {
    // The band is moved out of the captured parameter, which is sound only because figure() calls
    // this once. The width passed on is in whole page units, 657 here, and at least 1.
    const CurveOptions options{figures.axis, std::move(band), {}, figures.decimal_separator};
    paint_chart(painter,
                std::make_unique<CurveChart>(text_of(dossier.title), *figures.curve,
                                             std::max(1, static_cast<int>(area.width())), options),
                area);
  });
}

// Starts without new_page(), because Pages has already begun the first page when it is built.
void first_page(Pages& pages, const Dossier& dossier) {
  pages.title(QString::fromUtf8(study_report_title), 16);
  pages.title(text_of(dossier.title), 13);
  pages.section(QStringLiteral("Estação"), 40);
  pages.items(dossier.station);
  pages.section(QStringLiteral("Escolhas do estudo"), 40);
  if (dossier.dated)
    pages.items(dossier.choices);
  else
    pages.paragraph(QStringLiteral("Todos os valores do arquivo, sem escolha de período, meses ou máximo de "
                                   "falhas: um arquivo .DSC ou .DES não tem datas."),
                    10);
  pages.section(QStringLiteral("Resumo da série"), 40);
  pages.items(dossier.summary);
  pages.skip(gap);
  // Both values are put in by one call, so a percent sign followed by a digit in the program's
  // name is not taken for a place to fill.
  pages.paragraph(QStringLiteral("Gerado por %1 em %2.").arg(text_of(dossier.stamp.program), text_of(dossier.stamp.date)),
                  9, QColor(60, 60, 60));
}

// The two drawings take 175 of the page's 251 mm, which leaves the title and the caption room
// beside them. The series is used without a check, so this is called only for a dated dossier.
void daily_series_page(Pages& pages, const Dossier& dossier, const StudyFigures& figures) {
  pages.new_page();
  pages.section(QStringLiteral("Série diária"), 95 * units_per_mm);
  pages.figure(100 * units_per_mm, [&](QPainter& painter, const QRectF& area) {
    draw_hydrograph(painter, area, *figures.series);
  });
  pages.figure(75 * units_per_mm, [&](QPainter& painter, const QRectF& area) {
    draw_missing_bars(painter, area, dossier.years);
  });
  pages.paragraph(QStringLiteral("Em vermelho, sob o hidrograma, os dias sem vazão; nas barras, em vermelho, os "
                                 "anos hidrológicos que a curva deixou de fora pelo máximo de falhas."),
                  8.5, QColor(60, 60, 60));
}

void families_page(Pages& pages, const Dossier& dossier, const StudyFigures& figures) {
  pages.new_page();
  pages.section(QStringLiteral("Curvas anuais e mensais"), 110 * units_per_mm);
  // The band is missing when no year qualified; a sentence then takes the chart's place, while the
  // monthly table below is still printed.
  if (dossier.band)
    curve_chart(pages, dossier, figures, band_of(*dossier.band));
  else
    pages.paragraph(QStringLiteral("Nenhum ano hidrológico com vazão dentro do máximo de falhas: sem faixa anual."),
                    10);
  pages.paragraph(QStringLiteral("A faixa vai do percentil 10 ao 90, entre os anos, da vazão de cada ano em cada "
                                 "p, com a mediana anual."),
                  8.5, QColor(60, 60, 60));
  pages.table(dossier.monthly_curves);
}

// The frequency plot of the annual minima, on the normal axis when the
// curve's percent axis is the probability one (as --grafico-minimas).
void minima_chart(Pages& pages, const Dossier& dossier, const StudyFigures& figures) {
  pages.section(QStringLiteral("Frequência das mínimas anuais"), 100 * units_per_mm);
  pages.figure(105 * units_per_mm, [&](QPainter& painter, const QRectF& area) {
    // The plot data is read without a check here; the caller makes sure that it is there.
    const MinimaOptions options{
        figures.axis == PercentAxisKind::probability ? MinimaAxisKind::normal : MinimaAxisKind::gumbel,
        {},
        figures.decimal_separator};
    paint_chart(painter, std::make_unique<MinimaChart>(text_of(dossier.title), *dossier.minima_plot, options), area);
  });
}

void low_flow_pages(Pages& pages, const Dossier& dossier, const StudyFigures& figures) {
  pages.new_page();
  pages.section(QStringLiteral("Vazões mínimas"), 60);
  pages.table(dossier.annual_minima);
  if (dossier.minima_plot) minima_chart(pages, dossier, figures);
  pages.table(dossier.low_flows);
  // Without rows the table is left out altogether, title and headings included.
  if (!dossier.fits.rows.empty()) pages.table(dossier.fits);
  for (const std::string& line : dossier.indices) pages.paragraph(text_of(line), 9.5);
}

}  // namespace

QByteArray study_report_pdf(const Dossier& dossier, const StudyFigures& figures) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // At 96 dots to the inch one painter unit is one page unit, so the positions worked out in Pages
  // need no scaling.
  writer.setResolution(static_cast<int>(units_per_inch));
  writer.setPageSize(QPageSize(QPageSize::A4));
  // The writer's own margins are set to nothing because Pages keeps its own; otherwise both would
  // be added.
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setTitle(QString::fromUtf8(study_report_title) + QStringLiteral(": ") + text_of(dossier.title));
  writer.setCreator(text_of(dossier.stamp.program));
  // Declared after the buffer and the writer, so if a block throws, the painter is destroyed
  // first, while the device it paints on still exists.
  QPainter painter;
  if (!painter.begin(&writer)) throw ImageError("Não foi possível gerar o arquivo PDF");
  {
    Pages pages(writer, painter, text_of(dossier.title));
    first_page(pages, dossier);
    if (dossier.dated) daily_series_page(pages, dossier, figures);
    pages.new_page();
    pages.section(QStringLiteral("Curva de permanência"), 110 * units_per_mm);
    // The curve appears here without the yearly band; a dated dossier draws it again with the band
    // on the families page.
    curve_chart(pages, dossier, figures, std::nullopt);
    pages.table(dossier.reference_flows);
    if (dossier.dated) {
      families_page(pages, dossier, figures);
      low_flow_pages(pages, dossier, figures);
    } else {
      pages.section(QStringLiteral("Páginas ausentes"), 40);
      pages.paragraph(QString::fromUtf8(output::study_dossier::no_dates_note), 10);
    }
  }
  // Ending the painter is what writes the closing part of the PDF into the buffer, so the bytes
  // are complete only after this line.
  if (!painter.end()) throw ImageError("Não foi possível gerar o arquivo PDF");
  return bytes;
}

void write_study_report(platform::FileSystem& files, const std::string& path, const Dossier& dossier,
                        const StudyFigures& figures) {
  // Drawn before the file is opened for writing, so a failure while drawing leaves the path alone
  // and its ImageError passes on unchanged.
  const QByteArray bytes = study_report_pdf(dossier, figures);
  try {
    platform::write_whole_file(files, path,
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const platform::Error& error) {
    // File errors become the ImageError that drawing also raises, with the path added, so a caller
    // has one type to catch for both.
    throw ImageError("Não foi possível gravar o relatório do estudo " + path + ": " + error.what());
  }
}

}  // namespace cp::plot
