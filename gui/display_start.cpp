#include "gui/display_start.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QMessageLogContext>
#include <QString>

namespace cp::gui {

namespace {

// A message held back, with copies of its context's texts.
struct HeldMessage {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};

// The guard's state: Qt's handler is a plain function, so it lives here,
// for the one guard there is at a time.
std::string failure_line;
std::vector<HeldMessage> held;

void hold_or_fail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs((failure_line + "\n").c_str(), stderr);
    std::_Exit(1);
  }
  held.push_back({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

DisplayStartGuard::DisplayStartGuard(std::string line) {
  failure_line = std::move(line);
  previous_ = qInstallMessageHandler(hold_or_fail);
}

DisplayStartGuard::~DisplayStartGuard() {
  qInstallMessageHandler(previous_);
  for (const HeldMessage& message : std::exchange(held, {})) {
    const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                     message.category.constData());
    qt_message_output(message.type, context, message.text);
  }
}

}  // namespace cp::gui
