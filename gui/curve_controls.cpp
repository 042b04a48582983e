/*
 * Builds the controls that choose how a curve is shown and turns their state back into typed
 * values. Each combo box entry carries its enum as an int in the item data, and the getters read
 * that, not the text or the position. Choices made by the user leave through `changed`; set_dated
 * resets silently, so its caller has to draw afterwards.
 */
#include "gui/curve_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace cp::gui {

CurveControls::CurveControls(QWidget* parent) : QWidget(parent) {
  axis_ = new QComboBox(this);
  axis_->setObjectName(QStringLiteral("eixo"));
  axis_->addItem(QStringLiteral("linear"), static_cast<int>(plot::PercentAxisKind::linear));
  axis_->addItem(QStringLiteral("probabilidade"), static_cast<int>(plot::PercentAxisKind::probability));

  band_ = new QCheckBox(QString::fromUtf8(band_choice), this);
  band_->setObjectName(QStringLiteral("faixa"));

  method_ = new QComboBox(this);
  method_->setObjectName(QStringLiteral("metodo"));
  for (const analysis::quantiles::Method method : analysis::quantiles::methods)
    method_->addItem(QString::fromUtf8(analysis::quantiles::method_name(method)), static_cast<int>(method));

  undated_ = new QLabel(QString::fromUtf8(undated_note), this);
  undated_->setObjectName(QStringLiteral("semDatas"));
  undated_->setWordWrap(true);

  auto* layout = new QFormLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addRow(QStringLiteral("Eixo:"), axis_);
  layout->addRow(band_);
  layout->addRow(QStringLiteral("Método:"), method_);
  layout->addRow(undated_);

  // Connected after the boxes are filled: the first item added to an empty box becomes current and
  // would send `changed`.
  connect(axis_, &QComboBox::currentIndexChanged, this, &CurveControls::changed);
  connect(band_, &QCheckBox::toggled, this, &CurveControls::changed);
  connect(method_, &QComboBox::currentIndexChanged, this, &CurveControls::changed);
  set_dated(false);
}

void CurveControls::set_dated(bool dated) {
  if (!dated) {
    // Unblocked, the two resets could each send `changed`, and the listener would draw with half
    // of the choices reset.
    const QSignalBlocker band_quiet(band_);
    const QSignalBlocker method_quiet(method_);
    band_->setChecked(false);
    // The first entry of analysis::quantiles::methods, in whose order the box was filled.
    method_->setCurrentIndex(0);
  }
  band_->setEnabled(dated);
  method_->setEnabled(dated);
  undated_->setVisible(!dated);
}

plot::PercentAxisKind CurveControls::axis() const {
  return static_cast<plot::PercentAxisKind>(axis_->currentData().toInt());
}

bool CurveControls::band_shown() const { return band_->isChecked(); }

analysis::quantiles::Method CurveControls::method() const {
  return static_cast<analysis::quantiles::Method>(method_->currentData().toInt());
}

}  // namespace cp::gui
