#include "gui/import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace cp::gui {

namespace {

const char* const month_abbreviations[12] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                             "jul", "ago", "set", "out", "nov", "dez"};
const char* const month_names[12] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                     "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

const QString date_format = QStringLiteral("dd/MM/yyyy");

// "maxFalhas" at its least value: the limit on missing days not given.
constexpr double not_given_max_missing = -1;
const char* const max_missing_default_text = "padrão (curva: todos os anos; mínimas: até 5 %)";

QDate unix_epoch() { return QDate(1970, 1, 1); }

// sys_days counts days from 1 January 1970, so a count of 31 gives 1 February 1970 and -1 gives 31
// December 1969. to_sys_days is the inverse.
QDate to_qdate(std::chrono::sys_days day) { return unix_epoch().addDays(day.time_since_epoch().count()); }

std::chrono::sys_days to_sys_days(const QDate& date) {
  return std::chrono::sys_days(std::chrono::days(unix_epoch().daysTo(date)));
}

QLabel* value_label(const char* name, const QString& text) {
  auto* label = new QLabel(text);
  label->setObjectName(QString::fromLatin1(name));
  // The text can come from the imported file; as plain text, any markup in it is shown literally
  // and not interpreted by the label.
  label->setTextFormat(Qt::PlainText);
  return label;
}

QDateEdit* date_field(const char* name, std::chrono::sys_days shown, const app::ImportPreview& preview) {
  auto* field = new QDateEdit;
  field->setObjectName(QString::fromLatin1(name));
  field->setCalendarPopup(true);
  field->setDisplayFormat(date_format);
  field->setDateRange(to_qdate(preview.first_day), to_qdate(preview.last_day));
  field->setDate(to_qdate(std::clamp(shown, preview.first_day, preview.last_day)));
  return field;
}

}  // namespace

const std::vector<std::vector<int>>& ImportDialog::level_choices() {
  // The order is tied to the entries of the level box, which are matched by index: 0 is consisted
  // data with raw as the fallback, 1 consisted only, 2 raw only. Change both together.
  static const std::vector<std::vector<int>> levels = {{2, 1}, {2}, {1}};
  return levels;
}

ImportDialog::ImportDialog(const app::ImportPreview& preview, const analysis::ImportChoices& choices, QWidget* parent)
    : QDialog(parent), given_(choices) {
  setWindowTitle(QStringLiteral("Importar"));
  setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  const analysis::day_selection::DayChoices& counting = choices.counting;

  auto* file = new QFormLayout;
  file->addRow(QStringLiteral("Arquivo:"), value_label("arquivo", QString::fromStdString(preview.file_name)));
  if (!preview.station_code.empty() || !preview.station_name.empty()) {
    QString station = QString::fromStdString(preview.station_code);
    if (!preview.station_code.empty() && !preview.station_name.empty()) station += QStringLiteral(" - ");
    station += QString::fromStdString(preview.station_name);
    file->addRow(QStringLiteral("Estação:"), value_label("estacao", station));
  }
  file->addRow(QStringLiteral("Período do arquivo:"),
               value_label("periodo", to_qdate(preview.first_day).toString(date_format) + QStringLiteral(" a ") +
                                          to_qdate(preview.last_day).toString(date_format)));

  auto* counted = new QFormLayout;
  first_ = date_field("inicio", counting.first.value_or(preview.first_day), preview);
  last_ = date_field("fim", counting.last.value_or(preview.last_day), preview);
  if (first_->date() > last_->date()) last_->setDate(first_->date());
  last_->setMinimumDate(first_->date());
  first_->setMaximumDate(last_->date());
  connect(first_, &QDateEdit::dateChanged, last_, &QDateEdit::setMinimumDate);
  connect(last_, &QDateEdit::dateChanged, first_, &QDateEdit::setMaximumDate);
  counted->addRow(QStringLiteral("Início:"), first_);
  counted->addRow(QStringLiteral("Fim:"), last_);

  auto* months = new QGridLayout;
  for (int month = 0; month < 12; ++month) {
    auto* box = new QCheckBox(QString::fromLatin1(month_abbreviations[month]));
    box->setObjectName(QStringLiteral("mes%1").arg(month + 1));
    box->setChecked(counting.months[static_cast<std::size_t>(month)]);
    connect(box, &QCheckBox::toggled, this, &ImportDialog::follow_months);
    months->addWidget(box, month / 6, month % 6);
    months_.push_back(box);
  }
  counted->addRow(QStringLiteral("Meses:"), months);

  year_start_ = new QComboBox;
  year_start_->setObjectName(QStringLiteral("anoHidrologico"));
  for (const char* name : month_names) year_start_->addItem(QString::fromUtf8(name));
  year_start_->setCurrentIndex(static_cast<int>(std::clamp(counting.hydrological_year_start, 1u, 12u)) - 1);
  counted->addRow(QStringLiteral("Início do ano hidrológico:"), year_start_);

  max_missing_ = new QDoubleSpinBox;
  max_missing_->setObjectName(QStringLiteral("maxFalhas"));
  max_missing_->setDecimals(1);
  // Below 0, its least value, the limit is not given: the curve keeps every
  // year, the low flows the years with at most 5 % missing.
  max_missing_->setRange(not_given_max_missing, 100);
  max_missing_->setSpecialValueText(QString::fromUtf8(max_missing_default_text));
  max_missing_->setValue(counting.max_missing_percent.value_or(not_given_max_missing));
  counted->addRow(QStringLiteral("Máximo de falhas por ano (%):"), max_missing_);

  if (preview.format == input::dated::Format::hidroweb) {
    levels_ = new QComboBox;
    levels_->setObjectName(QStringLiteral("nivel"));
    levels_->addItems({QStringLiteral("Consistido, senão bruto"), QStringLiteral("Só consistido"),
                       QStringLiteral("Só bruto")});
    const auto& offered = level_choices();
    const auto given_levels = std::find(offered.begin(), offered.end(), choices.reading.levels);
    levels_->setCurrentIndex(given_levels == offered.end() ? 0 : static_cast<int>(given_levels - offered.begin()));
    counted->addRow(QStringLiteral("Nível de consistência:"), levels_);
  }

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons_->setObjectName(QStringLiteral("botoes"));
  buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(file);
  layout->addLayout(counted);
  layout->addWidget(buttons_);
  follow_months();
}

void ImportDialog::follow_months() {
  const bool any = std::any_of(months_.begin(), months_.end(), [](const QCheckBox* box) { return box->isChecked(); });
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(any);
}

analysis::ImportChoices ImportDialog::choices() const {
  analysis::ImportChoices chosen = given_;
  chosen.counting.first = to_sys_days(first_->date());
  chosen.counting.last = to_sys_days(last_->date());
  for (std::size_t month = 0; month < 12; ++month) chosen.counting.months[month] = months_[month]->isChecked();
  chosen.counting.hydrological_year_start = static_cast<unsigned>(year_start_->currentIndex() + 1);
  chosen.counting.max_missing_percent =
      max_missing_->value() < 0 ? std::nullopt : std::optional<double>(max_missing_->value());
  if (levels_ != nullptr) chosen.reading.levels = level_choices()[static_cast<std::size_t>(levels_->currentIndex())];
  return chosen;
}

}  // namespace cp::gui
