#include "gui/interrupt_close.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/interrupts/interrupt_removals.h"

namespace cp::gui {

namespace {

void close_after_interrupt(MainWindow& window, int signal) {
  // SIGINT, number 2, gives the exit code 130.
  QCoreApplication::exit(128 + signal);
  window.close();
  platform::remove_interrupt_paths();
}

}  // namespace

InterruptClose::InterruptClose(platform::InterruptWatch& watch, MainWindow& window) : watch_(watch) {
  watch_.set_handler([&window](int signal) {
    QMetaObject::invokeMethod(
        &window, [&window, signal] { close_after_interrupt(window, signal); }, Qt::QueuedConnection);
  });
}

// The handler refers to the window, so it must not outlive it.
InterruptClose::~InterruptClose() { watch_.set_handler({}); }

}  // namespace cp::gui
