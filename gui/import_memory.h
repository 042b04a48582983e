// What the import's dialog remembers of the choices last confirmed with OK
// (the period, the months, the hydrological year's first month, the limit
// on missing days, a Hidroweb file's levels): the next import of the run
// is offered them, and so is the first of the next run, through QSettings
// (organisation and application "curva-permanencia", group "importar").
// A period left as the whole file is remembered as the whole file.
#pragma once

#include <QSettings>
#include <optional>
#include <vector>

#include "app/window_host.h"

namespace cp::gui {

class ImportMemory {
 public:
  // The choices stored by an earlier run, read now from the user's
  // settings; values that are missing or out of range are not taken.
  ImportMemory();

  // Puts the choices last confirmed into `choices` for the series
  // `preview`, which the dialog then shows: the levels only for a Hidroweb
  // file; a period that leaves none of the days the file covers is not
  // offered (the whole file is). Nothing changes before any confirmation.
  void recall(const app::ImportPreview& preview, analysis::ImportChoices& choices) const;
  // Remembers `choices`, confirmed for `preview`, for this run and the
  // next: an end of the period at the file's own first or last day as open;
  // the levels only from a Hidroweb file. A settings file that cannot be
  // written loses only the next run's memory.
  void keep(const app::ImportPreview& preview, const analysis::ImportChoices& choices);

 private:
  QSettings settings_;
  std::optional<analysis::ImportChoices> last_;
};

}  // namespace cp::gui
