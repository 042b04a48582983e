#include "gui/import_memory.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <array>

namespace cp::gui {

namespace {

const QString group = QStringLiteral("importar");
const QString first_key = QStringLiteral("inicio");
const QString last_key = QStringLiteral("fim");
const QString months_key = QStringLiteral("meses");
const QString year_start_key = QStringLiteral("anoHidrologico");
const QString max_missing_key = QStringLiteral("maxFalhas");
const QString levels_key = QStringLiteral("nivel");

QDate unix_epoch() { return QDate(1970, 1, 1); }

QString day_text(std::chrono::sys_days day) {
  return unix_epoch().addDays(day.time_since_epoch().count()).toString(Qt::ISODate);
}

std::optional<std::chrono::sys_days> day_of(const QVariant& stored) {
  const QDate date = QDate::fromString(stored.toString(), Qt::ISODate);
  if (!date.isValid()) return std::nullopt;
  return std::chrono::sys_days(std::chrono::days(unix_epoch().daysTo(date)));
}

// "111111111111": January first, 1 for a month counted.
QString months_text(const std::array<bool, 12>& months) {
  QString text;
  for (const bool counted : months) text += counted ? QLatin1Char('1') : QLatin1Char('0');
  return text;
}

std::optional<std::array<bool, 12>> months_of(const QString& text) {
  if (text.size() != 12 || !text.contains(QLatin1Char('1'))) return std::nullopt;
  std::array<bool, 12> months{};
  for (qsizetype month = 0; month < 12; ++month) {
    if (text[month] != QLatin1Char('0') && text[month] != QLatin1Char('1')) return std::nullopt;
    months[static_cast<std::size_t>(month)] = text[month] == QLatin1Char('1');
  }
  return months;
}

// "2,1": the levels in order of preference, each 1 or 2, neither twice.
QString levels_text(const std::vector<int>& levels) {
  QStringList parts;
  for (const int level : levels) parts << QString::number(level);
  return parts.join(QLatin1Char(','));
}

std::optional<std::vector<int>> levels_of(const QString& text) {
  std::vector<int> levels;
  for (const QString& part : text.split(QLatin1Char(','))) {
    bool number = false;
    const int level = part.toInt(&number);
    if (!number || (level != 1 && level != 2) || std::find(levels.begin(), levels.end(), level) != levels.end())
      return std::nullopt;
    levels.push_back(level);
  }
  return levels;
}

}  // namespace

ImportMemory::ImportMemory() : settings_(QStringLiteral("curva-permanencia"), QStringLiteral("curva-permanencia")) {
  settings_.beginGroup(group);
  if (settings_.childKeys().isEmpty()) return;
  analysis::ImportChoices stored;
  analysis::day_selection::DayChoices& counting = stored.counting;
  counting.first = day_of(settings_.value(first_key));
  counting.last = day_of(settings_.value(last_key));
  if (counting.first && counting.last && *counting.first > *counting.last) counting.first = counting.last = std::nullopt;
  if (const auto months = months_of(settings_.value(months_key).toString())) counting.months = *months;
  bool number = false;
  const unsigned year_start = settings_.value(year_start_key).toUInt(&number);
  if (number && year_start >= 1 && year_start <= 12) counting.hydrological_year_start = year_start;
  const double max_missing = settings_.value(max_missing_key).toDouble(&number);
  if (number && max_missing >= 0 && max_missing <= 100) counting.max_missing_percent = max_missing;
  if (const auto levels = levels_of(settings_.value(levels_key).toString())) stored.reading.levels = *levels;
  last_ = stored;
}

void ImportMemory::recall(const app::ImportPreview& preview, analysis::ImportChoices& choices) const {
  if (!last_) return;
  choices.counting = last_->counting;
  analysis::day_selection::DayChoices& counting = choices.counting;
  if ((counting.first && *counting.first > preview.last_day) || (counting.last && *counting.last < preview.first_day)) {
    counting.first = std::nullopt;
    counting.last = std::nullopt;
  }
  if (preview.format == input::dated::Format::hidroweb) choices.reading.levels = last_->reading.levels;
}

void ImportMemory::keep(const app::ImportPreview& preview, const analysis::ImportChoices& choices) {
  const std::vector<int> levels = last_ ? last_->reading.levels : input::dated::ReadChoices().levels;
  last_ = choices;
  analysis::day_selection::DayChoices& counting = last_->counting;
  if (counting.first == preview.first_day) counting.first = std::nullopt;
  if (counting.last == preview.last_day) counting.last = std::nullopt;
  if (preview.format != input::dated::Format::hidroweb) last_->reading.levels = levels;

  settings_.setValue(first_key, counting.first ? day_text(*counting.first) : QString());
  settings_.setValue(last_key, counting.last ? day_text(*counting.last) : QString());
  settings_.setValue(months_key, months_text(counting.months));
  settings_.setValue(year_start_key, counting.hydrological_year_start);
  if (counting.max_missing_percent)
    settings_.setValue(max_missing_key, *counting.max_missing_percent);
  else
    settings_.setValue(max_missing_key, QString());
  settings_.setValue(levels_key, levels_text(last_->reading.levels));
  settings_.sync();
}

}  // namespace cp::gui
