#include "plot/raster_pool.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sys/mman.h>

#include <QLatin1String>
#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>

namespace cp::plot {
namespace {

// QGuiApplicationPrivate::qtGuiThreadPool(), the pool later Qt versions
// split raster work among; Qt 6.4 uses the global pool and has no such
// function. Looked up in Qt GUI's own library, which the pictures' module
// may have loaded out of the global scope.
constexpr const char* gui_library = "libQt6Gui.so.6";
constexpr const char* gui_pool_symbol = "_ZN22QGuiApplicationPrivate15qtGuiThreadPoolEv";

QThreadPool* raster_pool() {
  using PoolOf = QThreadPool* (*)();
  PoolOf gui_pool = nullptr;
  if (void* library = dlopen(gui_library, RTLD_LAZY | RTLD_NOLOAD)) {
    gui_pool = reinterpret_cast<PoolOf>(dlsym(library, gui_pool_symbol));
    dlclose(library);
  }
  return gui_pool != nullptr ? gui_pool() : QThreadPool::globalInstance();
}

// The stack a new thread gets (the pool asks for no size of its own).
std::size_t thread_stack_bytes() {
  pthread_attr_t attributes;
  std::size_t bytes = 0;
  if (pthread_getattr_default_np(&attributes) != 0) return 0;
  pthread_attr_getstacksize(&attributes, &bytes);
  pthread_attr_destroy(&attributes);
  return bytes;
}

// Room for the thread's first work beside its stack.
constexpr std::size_t thread_margin_bytes = std::size_t{16} << 20;

// A pool thread that cannot start says so only through Qt's messages, from
// within QThreadPool::start(): that message is noted here instead.
constexpr QLatin1String thread_failure("QThread::start: Thread creation error");
std::atomic<bool> thread_failed{false};
QtMessageHandler handler_before = nullptr;

void note_thread_failure(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(thread_failure)) {
    thread_failed = true;
  } else if (handler_before != nullptr) {
    handler_before(type, context, message);
  }
}

// What the caller and the pool thread share; the thread may start after the
// caller gave up on it, and then does nothing.
struct Handover {
  std::mutex mutex;
  std::condition_variable ran;
  bool started = false;
  bool abandoned = false;
};

}  // namespace

std::size_t raster_threads_bytes() {
  constexpr std::size_t most_gui_pool_threads = 8;
  return most_gui_pool_threads * thread_stack_bytes();
}

void require_address_space(std::size_t bytes) {
  void* room = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) throw std::bad_alloc();
  ::munmap(room, bytes);
}

void keep_one_raster_thread() {
  QThreadPool* pool = raster_pool();
  if (pool == nullptr) return;  // Qt fills on the drawing thread
  pool->setMaxThreadCount(1);
  pool->setExpiryTimeout(-1);
  require_address_space(thread_stack_bytes() + thread_margin_bytes);
  const auto handover = std::make_shared<Handover>();
  thread_failed = false;
  handler_before = qInstallMessageHandler(note_thread_failure);
  pool->start([handover] {
    {
      const std::lock_guard lock(handover->mutex);
      if (handover->abandoned) return;
      handover->started = true;
    }
    handover->ran.notify_all();
  });
  qInstallMessageHandler(handler_before);
  std::unique_lock lock(handover->mutex);
  if (!handover->started && thread_failed) {
    handover->abandoned = true;
    throw std::bad_alloc();
  }
  handover->ran.wait(lock, [&] { return handover->started; });
}

}  // namespace cp::plot
