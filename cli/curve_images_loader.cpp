// The pictures of a build with Qt: the picture code lives in its own module
// (curve_images_module.cpp), loaded with dlopen() from beside the executable
// the first time a picture is asked for and never unloaded (Qt cannot be).
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "cli/curve_images.h"
#include "cli/curve_images_module.h"

namespace cp::cli {

namespace {

// The folder of the running executable, from /proc/self/exe.
std::string executable_folder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0)
    throw CurveImagesUnavailable("não foi possível localizar o executável (/proc/self/exe)");
  const std::string executable(path, static_cast<std::size_t>(length));
  return executable.substr(0, executable.rfind('/') + 1);
}

// True when dlerror()'s `reason` says a library did not fit in memory: its
// segments could not be mapped (mmap failing with ENOMEM under ulimit -v)
// or the loader could not allocate.
bool for_lack_of_memory(const std::string& reason) {
  return reason.find("failed to map segment") != std::string::npos ||
         reason.find("Cannot allocate memory") != std::string::npos;
}

// Why dlopen() refused the module at `path`, in our words (dlerror() says
// it in the C library's English): by what the file system says of it, and
// for a file that is there and readable, what else stops a load.
std::string load_failure(const std::string& path) {
  if (access(path.c_str(), R_OK) == 0)
    return "o arquivo não é um módulo válido ou falta uma biblioteca de que ele depende";
  switch (errno) {
    case ENOENT:
    case ENOTDIR: return "o arquivo não existe";
    case EACCES: return "sem permissão de leitura";
    default: return "erro do sistema " + std::to_string(errno);
  }
}

// The entry point `symbol` of the module, loading it if it is not yet
// (dlopen() of a loaded module returns it again).
void* module_entry(const char* symbol) {
  const std::string path = executable_folder() + curve_images_module::folder_from_executable + '/' +
                           curve_images_module::file_name;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    if (reason != nullptr && for_lack_of_memory(reason)) throw CurveImagesOutOfMemory();
    throw CurveImagesUnavailable("não foi possível carregar o módulo de gráficos " + path + ": " +
                                 load_failure(path));
  }
  void* entry = dlsym(module, symbol);
  if (entry == nullptr)
    throw CurveImagesUnavailable("o módulo de gráficos " + path + " não tem " + symbol);
  return entry;
}

}  // namespace

bool curve_images_available() { return true; }

bool names_a_curve_image(const std::string& path) {
  auto* names = reinterpret_cast<curve_images_module::NamesACurveImage*>(
      module_entry(curve_images_module::names_a_curve_image_symbol));
  return names(path);
}

std::unique_ptr<CurveImages> make_curve_images(const std::string& work_folder) {
  auto* make = reinterpret_cast<curve_images_module::MakeCurveImages*>(
      module_entry(curve_images_module::make_curve_images_symbol));
  return std::unique_ptr<CurveImages>(make(work_folder));
}

}  // namespace cp::cli
