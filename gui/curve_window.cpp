/*
 * Shows a calculated curve as a chart beside a panel of choices and texts, with a second tab for
 * the minima of a dated series, and saves either chart as a picture or the whole as a study
 * report. show_curve stores the figures, sets the controls to suit them and then draws; a changed
 * choice draws the same parts again from the stored figures. drop_curve empties the window when
 * the loaded series is no longer the curve's. Screen and picture take their options from the same
 * methods, so a saved picture follows the choices on screen.
 */
#include "gui/curve_window.h"

#include <QChartView>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "analysis/dated_figures.h"
#include "app/window_command_line.h"
#include "common/path_text.h"
#include "common/print_geometry.h"
#include "gui/screen_fit.h"
#include "output/curve_summary_text.h"
#include "output/low_flow_years_text.h"
#include "output/study_dossier.h"
#include "plot/curve_image.h"
#include "plot/print_style.h"
#include "plot/study_report.h"

namespace cp::gui {

namespace {

// The designed client size, kept when the screen has room for it.
constexpr int window_width = 1100;
constexpr int window_height = 640;
// The chart's width at least, beside a side panel wide for its texts, when
// the screen has room: a wider panel widens the window.
constexpr int chart_opening_width = 640;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Adds a row at the table's end. Both cells get an item even when the value is empty, as for a
// heading, because summary_rows reads both without a null check. The table owns the items.
void append_row(QTableWidget& table, const output::curve_summary_text::SummaryItem& item, bool heading = false) {
  const int row = table.rowCount();
  table.insertRow(row);
  auto* label = new QTableWidgetItem(text(item.label));
  if (heading) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
  }
  table.setItem(row, 0, label);
  auto* value = new QTableWidgetItem(text(item.value));
  value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  table.setItem(row, 1, value);
}

// The picture's pixels and resolution of `answer`, as --tamanho and --dpi
// take them. Raises plot::ImageError "tamanho inválido: ..." for a size
// --tamanho refuses.
plot::PictureSize picture_size(const PictureSizeAnswer& answer) {
  const std::string text = answer.size.toStdString();
  const std::optional<common::PrintSize> size = common::parse_print_size(text);
  // A text that does not parse becomes 0 x 0, which the range check below refuses, so both
  // failures end in the same message.
  const common::PixelSize pixels = size ? common::pixels_of(*size, answer.dpi) : common::PixelSize{0, 0};
  // Both ends are allowed: 100 and 8000 pass, 99 and 8001 do not. The check is on pixels, so a
  // size in millimetres can pass at one resolution and fail at another.
  const auto in_range = [](int side) { return side >= 100 && side <= 8000; };
  if (!in_range(pixels.width) || !in_range(pixels.height))
    throw plot::ImageError("tamanho inválido: \"" + text +
                           "\" (largura x altura em pixels, de 100 a 8000 cada, ou em milímetros, como 160x100mm, "
                           "ou um papel, como A4 ou A4-paisagem)");
  return {pixels.width, pixels.height, answer.dpi};
}

// The annual curves' band as the chart draws it.
plot::CurveBand chart_band(const analysis::curve_families::Band& band) {
  return {{analysis::curve_families::annual_percents.begin(), analysis::curve_families::annual_percents.end()},
          band.lower,
          band.median,
          band.upper};
}

// The frame the window manager puts around `window`; before it has framed
// the window (the first show), the frame of the window it belongs to.
QMargins frame_margins(const QWidget& window) {
  // The handle is null until Qt has created the native window, and its margins stay null until the
  // window manager has framed it; both cases fall through to the owner. With no owner's handle
  // either, the frame counts as zero.
  const QWindow* own = window.windowHandle();
  if (own != nullptr && !own->frameMargins().isNull()) return own->frameMargins();
  const QWidget* owner = window.parentWidget();
  const QWindow* owners = owner != nullptr ? owner->window()->windowHandle() : nullptr;
  return owners != nullptr ? owners->frameMargins() : QMargins();
}

// The strip of `owner`'s frame from its top down to the bottom of its menu
// bar (its caption alone when it has none), in screen coordinates.
QRect caption_and_menus(const QWidget& owner) {
  const QRect frame = owner.frameGeometry();
  const auto* main_window = qobject_cast<const QMainWindow*>(&owner);
  const QWidget* menus = main_window != nullptr ? main_window->menuWidget() : nullptr;
  // The menu bar's lower edge, or the top of the client area without a visible one. With the
  // frame's top at y 100, the client area at 130 and a menu bar 22 high, the strip is 52 high with
  // the menus and 30 without.
  const int bottom = menus != nullptr && menus->isVisible() ? menus->mapToGlobal(QPoint(0, menus->height())).y()
                                                            : owner.mapToGlobal(QPoint()).y();
  return {frame.left(), frame.top(), frame.width(), bottom - frame.top()};
}

}  // namespace

CurveWindow::CurveWindow(QtDialogs& dialogs, app::Application& application, platform::FileSystem& files,
                         char decimal_separator, QWidget* parent)
    : QWidget(parent, Qt::Window),
      dialogs_(dialogs),
      application_(application),
      files_(files),
      decimal_separator_(decimal_separator) {
  setObjectName(QStringLiteral("Grafico"));

  chart_view_ = new QChartView(this);
  chart_view_->setObjectName(QStringLiteral("grafico"));
  chart_view_->setRenderHint(QPainter::Antialiasing);

  summary_ = new QTableWidget(0, 2, this);
  summary_->setObjectName(QStringLiteral("resumo"));
  summary_->horizontalHeader()->hide();
  summary_->verticalHeader()->hide();
  // Each column as wide as its texts, whatever the panel's width: a panel
  // narrowed below them scrolls.
  summary_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The header's default minimum would keep a column wider than a short text needs.
  summary_->horizontalHeader()->setMinimumSectionSize(0);
  // Without this, a text too long for its column would be cut with an ellipsis instead of being
  // reached by scrolling.
  summary_->setTextElideMode(Qt::ElideNone);
  // Scrolling by item would jump a whole column at a time, and there are just two.
  summary_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  summary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  summary_->setFocusPolicy(Qt::NoFocus);

  controls_ = new CurveControls(this);
  controls_->setObjectName(QStringLiteral("escolhas"));
  // One signal serves all the choices, so everything they touch is drawn again: the axis changes
  // both charts, the band the curve chart, and the method the band's figures and the side table.
  connect(controls_, &CurveControls::changed, this, [this] {
    draw_chart();
    draw_minima_chart();
    fill_side_table();
  });

  previous_load_ = new QLabel(this);
  previous_load_->setObjectName(QStringLiteral("cargaAnterior"));
  previous_load_->setWordWrap(true);
  previous_load_->hide();

  low_flows_note_ = new QLabel(this);
  low_flows_note_->setObjectName(QStringLiteral("notaQ710"));
  low_flows_note_->setWordWrap(true);

  rule_ = new QLabel(this);
  rule_->setObjectName(QStringLiteral("regra"));
  rule_->setWordWrap(true);

  save_button_ = new QPushButton(QStringLiteral("Salvar imagem..."), this);
  save_button_->setObjectName(QStringLiteral("salvarImagem"));
  connect(save_button_, &QPushButton::clicked, this, &CurveWindow::save_image);
  study_button_ = new QPushButton(QStringLiteral("Relatório do estudo..."), this);
  study_button_->setObjectName(QStringLiteral("relatorioEstudo"));
  // Stays disabled until show_curve has stored figures to report on; drop_curve disables it again.
  study_button_->setEnabled(false);
  connect(study_button_, &QPushButton::clicked, this, &CurveWindow::save_study);

  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("painel"));
  auto* panel = new QVBoxLayout(panel_);
  panel->setContentsMargins(QMargins());
  panel->addWidget(controls_);
  panel->addWidget(summary_);
  panel->addWidget(low_flows_note_);
  panel->addWidget(rule_);
  panel->addWidget(save_button_);
  panel->addWidget(study_button_);

  // place_on_screen divides the width by this same minimum, so the sizes it sets are ones the
  // splitter can keep.
  chart_view_->setMinimumSize(chart_minimum_width, chart_minimum_height);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("divisao"));
  splitter_->addWidget(chart_view_);
  splitter_->addWidget(panel_);
  // The chart cannot be dragged shut, but the panel can; place_on_screen relies on this when a
  // narrow screen leaves the panel a width of 0.
  splitter_->setCollapsible(0, false);
  splitter_->setCollapsible(1, true);
  // A wider or narrower window widens or narrows the chart alone.
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);

  // Made without a parent, like the view and the button on it: the layout hands those to the page,
  // and addTab hands the page to the tab widget, which then owns it.
  auto* minima_tab = new QWidget;
  minima_view_ = new QChartView;
  minima_view_->setObjectName(QStringLiteral("graficoMinimas"));
  minima_view_->setRenderHint(QPainter::Antialiasing);
  save_minima_button_ = new QPushButton(QStringLiteral("Salvar imagem..."));
  save_minima_button_->setObjectName(QStringLiteral("salvarMinimas"));
  connect(save_minima_button_, &QPushButton::clicked, this, &CurveWindow::save_minima_image);
  auto* minima_layout = new QVBoxLayout(minima_tab);
  minima_layout->addWidget(minima_view_);
  minima_layout->addWidget(save_minima_button_, 0, Qt::AlignRight);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("abas"));
  tabs_->addTab(splitter_, QString::fromUtf8(curve_tab_text));
  tabs_->addTab(minima_tab, QString::fromUtf8(minima_tab_text));
  // Index 1 is the minima tab, by the order of the addTab calls; draw_minima_chart shows it once
  // there are minima.
  tabs_->setTabVisible(1, false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(previous_load_);
  layout->addWidget(tabs_);
}

// Takes over the figures and refreshes the whole window. The order matters: the members first,
// then the controls, then the drawing, which reads both.
void CurveWindow::show_curve(const std::string& input_path, app::CurveFigures figures) {
  input_path_ = input_path;
  curve_ = std::move(figures.curve);
  dated_ = std::move(figures.dated);
  series_ = std::move(figures.series);
  choices_ = figures.choices;
  levels_ = std::move(figures.levels);
  study_button_->setEnabled(true);
  // Cleared first, so that a series without dates does not keep the minima of the one shown
  // before.
  minima_.reset();
  // Needs dated_ and curve_ already moved in, since it reads the low flows from one and the unit
  // from the other.
  if (dated_) minima_ = output::minima_plot::minima_plot(dated_->low_flows, curve_.unit, decimal_separator_);
  const QString name = QFile::decodeName(common::file_name_part(input_path).c_str());
  setWindowTitle(QStringLiteral("Gráfico - ") + name);
  // Before the drawing, because it can reset the band and the method. It sends no `changed`, so
  // the draws below are what brings the window up to date.
  controls_->set_dated(dated_.has_value());
  previous_load_->hide();
  // Undoes the disabling in drop_curve. Qt leaves a child that was disabled on its own as it is,
  // so the band and the method stay disabled for a series without dates.
  controls_->setEnabled(true);
  save_button_->setEnabled(true);
  draw_chart();
  draw_minima_chart();
  fill_side_table();
}

void CurveWindow::drop_curve() {
  // No curve chart means nothing has been shown yet or it was already dropped; a message already
  // up is then left as it is.
  if (chart() == nullptr) return;
  const QString name = QFile::decodeName(common::file_name_part(input_path_).c_str());
  previous_load_->setText(QStringLiteral("A curva de ") + name +
                          QStringLiteral(" era da carga anterior e foi retirada. Calcule a tabela de frequência "
                                         "para ver a curva da série carregada."));
  previous_load_->show();
  setWindowTitle(QStringLiteral("Gráfico"));
  curve_ = {};
  dated_.reset();
  minima_.reset();
  QChart* previous = chart_view_->chart();
  // A plain QChart in place of a CurveChart is also what makes chart() return null from here on.
  chart_view_->setChart(new QChart);
  delete previous;
  // With minima_ reset above, this empties the minima view, goes back to the curve's tab and hides
  // the other.
  draw_minima_chart();
  summary_->setRowCount(0);
  low_flows_note_->clear();
  low_flows_note_->hide();
  rule_->clear();
  controls_->setEnabled(false);
  save_button_->setEnabled(false);
  study_button_->setEnabled(false);
  series_.reset();
}

// The choices as the chart takes them, read afresh from the controls at each call. save_image
// starts from the same options and adds only the picture's size.
plot::CurveOptions CurveWindow::curve_options() const {
  plot::CurveOptions options{controls_->axis(), std::nullopt, {}, decimal_separator_, std::nullopt,
                             plot::screen_style(logicalDpiY()).units_per_point};
  // Needs all three: a dated series, the box checked, and a band with values for the chosen
  // method. An empty median leaves the band out instead of drawing one without points.
  if (dated_ && controls_->band_shown() && !dated_->by(controls_->method()).band.median.empty())
    options.band = chart_band(dated_->by(controls_->method()).band);
  return options;
}

void CurveWindow::draw_chart() {
  const QString name = plot::curve_title(input_path_, curve_, curve_options());
  // Thinned for the widest the window can be drawn: the screen's width.
  const QScreen* shown_on = screen();
  // Qt gives the geometry in logical pixels, so the ratio turns it into device pixels: a width of
  // 1920 at a ratio of 1.5 gives 2880. Without a screen it is 0, and the std::max below falls back
  // to plot::image_width.
  const int screen_pixels =
      shown_on != nullptr ? static_cast<int>(shown_on->geometry().width() * shown_on->devicePixelRatio()) : 0;
  // setChart gives up ownership of the chart it replaces, so the old one is kept here and deleted
  // once the new one is in place.
  QChart* previous = chart_view_->chart();
  chart_view_->setChart(
      new plot::CurveChart(name, curve_, std::max(screen_pixels, plot::image_width), curve_options()));
  delete previous;
}

// Draws the minima, or leaves an empty chart and hides the tab when there are none.
void CurveWindow::draw_minima_chart() {
  QChart* previous = minima_view_->chart();
  if (minima_) {
    const plot::MinimaOptions options = minima_options();
    // The title can be dereferenced because minima_options always fills it.
    minima_view_->setChart(new plot::MinimaChart(QString::fromStdString(*options.title), *minima_, options));
  } else {
    minima_view_->setChart(new QChart);
    // Goes to the curve's tab before the minima tab is hidden, so the page being hidden is not the
    // current one.
    tabs_->setCurrentIndex(0);
  }
  delete previous;
  tabs_->setTabVisible(1, minima_.has_value());
}

plot::MinimaOptions CurveWindow::minima_options() const {
  // The minima have no axis choice of their own; they follow the curve's: probability gives the
  // normal axis, linear the Gumbel one.
  const plot::MinimaAxisKind axis = controls_->axis() == plot::PercentAxisKind::probability
                                        ? plot::MinimaAxisKind::normal
                                        : plot::MinimaAxisKind::gumbel;
  // Titled as the curve is, with the station.
  return {axis, {}, decimal_separator_, plot::curve_title(input_path_, curve_, curve_options()).toStdString(),
          plot::screen_style(logicalDpiY()).units_per_point};
}

// Rebuilds the table and the two texts below it from the stored figures: the summary, then the low
// flows if the series has dates, then the reference flows under a heading that names the method
// unless it is by classes.
void CurveWindow::fill_side_table() {
  const analysis::quantiles::Method method = controls_->method();  // `classe` without dates
  // Removes the old rows with their items; without it each changed choice would add the rows once
  // more.
  summary_->setRowCount(0);
  for (const auto& item : output::curve_summary_text::summary_items(curve_.summary, decimal_separator_, curve_.unit))
    append_row(*summary_, item);
  if (dated_) {
    append_row(*summary_, {output::curve_summary_text::low_flows_heading(dated_->low_flows), ""}, true);
    for (const auto& item : output::curve_summary_text::low_flow_items(dated_->low_flows, decimal_separator_, curve_.unit)) append_row(*summary_, item);
  }
  const bool by_classes = method == analysis::quantiles::Method::classes;
  append_row(*summary_,
             {by_classes ? std::string("Vazões de referência")
                         : std::string("Vazões de referência (") + analysis::quantiles::method_name(method) + ")",
              ""},
             true);
  // The dated figures hold reference flows for each method; without dates only the curve's own are
  // there.
  const std::vector<analysis::ReferenceFlow>& flows = dated_ ? dated_->by(method).reference_flows : curve_.reference_flows;
  for (const auto& item : output::curve_summary_text::reference_flow_items(flows, decimal_separator_, curve_.unit)) append_row(*summary_, item);
  // Starts empty without dates. The year lines are added one per line, with a line break only
  // where text already stands before them, and a note still empty at the end hides its label.
  std::string note = dated_ ? output::curve_summary_text::low_flows_note(dated_->low_flows) : std::string();
  if (dated_ && dated_->low_flows.from_dates)
    for (const std::string& line :
         output::low_flow_years_text::year_lines(dated_->low_flows, output::low_flow_years_text::SuggestionForm::month_name))
      note += (note.empty() ? "" : "\n") + line;
  low_flows_note_->setText(text(note));
  low_flows_note_->setVisible(!note.empty());
  rule_->setText(text(output::curve_summary_text::reference_flows_heading(method)));
}

int CurveWindow::panel_width_for_texts() const {
  // Goes through the base class because sizeHintForColumn is public there but protected in
  // QTableView.
  const QAbstractItemView& view = *summary_;
  const int columns = view.sizeHintForColumn(0) + view.sizeHintForColumn(1);
  // Counts the frame on both sides and the vertical scroll bar, so that its appearing does not
  // cover the values. Columns of 180 and 90 with a frame of 1 and a bar of 16 need 270 + 2 + 16 =
  // 288.
  const int table = columns + 2 * summary_->frameWidth() + summary_->verticalScrollBar()->sizeHint().width();
  return std::max(table, panel_->minimumSizeHint().width());
}

void CurveWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show places the window; later ones keep the place and size the user gave it.
  if (placed_) return;
  placed_ = true;
  place_on_screen();
}

// At the designed size, or wider for a side panel wide for its texts
// beside a chart of chart_opening_width, placed under the main window's
// caption and menus inside the available area of its screen
// (place_under_menus); the panel as wide as its table's texts where the
// chart keeps its smallest width, the chart taking the rest.
// move() places the frame's corner, resize() sets the client size.
void CurveWindow::place_on_screen() {
  // A window without a parent stands in as its own owner, so the code below needs no separate
  // case.
  const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : this;
  const QScreen* shown_on = owner->screen();
  // Without a screen there is no area to fit into, and the window keeps the size and place Qt
  // gives it.
  if (shown_on == nullptr) return;
  const QMargins frame = frame_margins(*this);
  const QMargins margins = layout()->contentsMargins();
  // The tabs' frame around the curve's page, beside the layout's margins.
  const int tab_frame = tabs_->minimumSizeHint().width() - splitter_->minimumSizeHint().width();
  // The width that neither the chart nor the panel can use. A negative difference of the size
  // hints counts as no tab frame.
  const int beside = margins.left() + margins.right() + std::max(tab_frame, 0) + splitter_->handleWidth();
  const int texts = panel_width_for_texts();
  // With 30 beside, texts of 300 need 640 + 30 + 300 = 970, so the width stays 1100; texts of 500
  // need 1170 and widen the window.
  const QSize wanted(std::max(window_width, chart_opening_width + beside + texts), window_height);
  // The placing works on whole frames, so the wanted and smallest client sizes are grown by the
  // frame here, and the result is shrunk by it again before resize().
  const QRect fitted = place_under_menus(owner->frameGeometry(), caption_and_menus(*owner), wanted.grownBy(frame),
                                         minimumSizeHint().grownBy(frame), shown_on->availableGeometry());
  const QSize client = fitted.size().shrunkBy(frame);
  move(fitted.topLeft());
  resize(client);
  // The layout does not let the window go below its minimum size hint, so the split starts from
  // the larger width, the one the splitter really gets.
  const int shared = std::max(client.width(), minimumSizeHint().width()) - beside;
  // The chart's minimum comes first and the panel gets what is left, up to its texts. If that
  // minimum were 400 and the texts 300, a shared width of 1070 would give the panel 300 and the
  // chart 770; a shared width of 600 would give them 200 and 400.
  const int panel = std::clamp(shared - chart_minimum_width, 0, texts);
  splitter_->setSizes({shared - panel, panel});
}

// Null while the view holds a plain QChart, before the first show_curve and after drop_curve.
plot::CurveChart* CurveWindow::chart() const { return dynamic_cast<plot::CurveChart*>(chart_view_->chart()); }

// Null in the same way when the series shown has no minima.
plot::MinimaChart* CurveWindow::minima_chart() const {
  return dynamic_cast<plot::MinimaChart*>(minima_view_->chart());
}

// Each row as its label and value joined by a bar; a heading ends with the bar, its value being
// empty.
QStringList CurveWindow::summary_rows() const {
  QStringList rows;
  for (int row = 0; row < summary_->rowCount(); ++row)
    rows << summary_->item(row, 0)->text() + QLatin1Char('|') + summary_->item(row, 1)->text();
  return rows;
}

QString CurveWindow::low_flows_note() const { return low_flows_note_->text(); }

QString CurveWindow::rule_text() const { return rule_->text(); }

// Asks for the file first and then for the size; cancelling either one ends it with nothing
// written.
void CurveWindow::save_image() {
  platform::FileDialog dialog;
  dialog.filter = image_filter;
  dialog.file_name = common::change_extension(input_path_, plot::image_extension(plot::ImageFormat::png));
  const std::optional<QString> chosen =
      dialogs_.run_file_dialog(this, file_dialog_request(FileDialogMode::save, dialog));
  if (!chosen) return;
  const std::optional<PictureSizeAnswer> size = dialogs_.run_picture_size(this, picture_size_request());
  if (!size) return;
  const std::string path = QFile::encodeName(*chosen).toStdString();
  application_.run([&] {
    plot::CurveOptions options = curve_options();
    // Called inside run and not before it, so the ImageError of a refused size reaches run instead
    // of leaving a Qt slot.
    options.size = picture_size(*size);
    plot::write_curve_image(files_, path, input_path_, curve_, options);
  });
}

void CurveWindow::save_minima_image() {
  // The work below dereferences minima_, so without minima not even the dialogs are opened.
  if (!minima_) return;
  platform::FileDialog dialog;
  dialog.filter = image_filter;
  // A suffix of its own keeps the suggested name apart from the curve picture's.
  dialog.file_name = common::change_extension(input_path_, ".minimas.png");
  const std::optional<QString> chosen =
      dialogs_.run_file_dialog(this, file_dialog_request(FileDialogMode::save, dialog));
  if (!chosen) return;
  const std::optional<PictureSizeAnswer> size = dialogs_.run_picture_size(this, picture_size_request());
  if (!size) return;
  const std::string path = QFile::encodeName(*chosen).toStdString();
  application_.run([&] {
    plot::MinimaOptions options = minima_options();
    options.size = picture_size(*size);
    plot::write_minima_image(files_, path, input_path_, *minima_, options);
  });
}

void CurveWindow::save_study() {
  platform::FileDialog dialog;
  dialog.filter = study_filter;
  dialog.file_name = common::change_extension(input_path_, study_file_extension);
  const std::optional<QString> chosen =
      dialogs_.run_file_dialog(this, file_dialog_request(FileDialogMode::save, dialog));
  if (!chosen) return;
  const std::string path = QFile::encodeName(*chosen).toStdString();
  application_.run([&] {
    // Points into curve_, as inputs.curve does, so curve_ must stay unchanged until the report is
    // written.
    const analysis::ImportFacts* facts = curve_.summary.import ? &*curve_.summary.import : nullptr;
    // The daily series goes in only together with its import facts; lacking either, the report is
    // made from the curve alone.
    const input::dated::DailySeries* series = series_ && facts != nullptr ? &*series_ : nullptr;
    output::study_dossier::StudyInputs inputs;
    inputs.input = input_path_;
    inputs.curve = &curve_;
    inputs.series = series;
    inputs.choices = choices_;
    inputs.facts = facts;
    inputs.levels = levels_;
    // Follows the series passed on, not the control alone: a report without the daily series uses
    // the classes whatever the box says.
    inputs.method = series != nullptr ? controls_->method() : analysis::quantiles::Method::classes;
    inputs.decimal_separator = decimal_separator_;
    inputs.stamp = {app::window_command_line::version_text(),
                    QDate::currentDate().toString(Qt::ISODate).toStdString()};
    plot::write_study_report(files_, path, output::study_dossier::study_dossier(inputs),
                             {&curve_, series, controls_->axis(), decimal_separator_});
  });
}

}  // namespace cp::gui
