// The entry points of the pictures' module (curve_images_module.cpp), a
// shared module the batch front end loads with dlopen() on first use: the
// names it is looked up by and the types they have.
#pragma once

#include <string>

#include "cli/curve_images.h"

namespace cp::cli::curve_images_module {

// The module's file, in the folder lib/curva-permanencia beside the
// executable's folder (build/bin and build/lib/curva-permanencia).
inline constexpr const char* file_name = "curva-permanencia-graficos.so";
inline constexpr const char* folder_from_executable = "../lib/curva-permanencia";

// bool cp_names_a_curve_image(path): names_a_curve_image of curve_images.h.
inline constexpr const char* names_a_curve_image_symbol = "cp_names_a_curve_image";
using NamesACurveImage = bool(const std::string& path);

// CurveImages* cp_make_curve_images(work_folder): make_curve_images of
// curve_images.h; the caller owns the result.
inline constexpr const char* make_curve_images_symbol = "cp_make_curve_images";
using MakeCurveImages = CurveImages*(const std::string& work_folder);

}  // namespace cp::cli::curve_images_module
