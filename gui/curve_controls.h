// The curve window's choices of what it shows: the percent axis (linear or
// normal-probability), the annual band beside the curve, and the quantile
// method of the reference flows. The band and the method need a series with
// dates; for one without, they are disabled, left at no band and `classe`,
// and a note says why. Found by object name in tests: "eixo", "faixa",
// "metodo", "semDatas".
#pragma once

#include <QWidget>

#include "analysis/quantile_method.h"
#include "plot/picture_options.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace cp::gui {

// The band's check box.
inline constexpr const char* band_choice = "Faixa anual (mediana e 10–90 % dos anos)";
// The note shown for a series without dates.
inline constexpr const char* undated_note =
    "Série sem datas: Q7,10, faixa anual e método weibull só para séries importadas.";

class CurveControls final : public QWidget {
  Q_OBJECT

 public:
  // The linear axis, no band, `classe`; the band and the method disabled
  // until set_dated(true).
  explicit CurveControls(QWidget* parent = nullptr);

  // Enables the band and the method for a series with dates; for one
  // without, disables them, resets them (without `changed`) and shows the
  // note.
  void set_dated(bool dated);

  plot::PercentAxisKind axis() const;
  bool band_shown() const;
  analysis::quantiles::Method method() const;

 signals:
  // The user changed a choice.
  void changed();

 private:
  QComboBox* axis_;
  QCheckBox* band_;
  QComboBox* method_;
  QLabel* undated_;
};

}  // namespace cp::gui
