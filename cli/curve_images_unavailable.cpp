/*
 * Gives the front end the picture functions without Qt: no path qualifies, no drawer exists.
 */
#include "cli/curve_images.h"

namespace cp::cli {

bool curve_images_available() { return false; }

bool names_a_curve_image(const std::string&) { return false; }

std::unique_ptr<CurveImages> make_curve_images(const std::string&) { return nullptr; }

}  // namespace cp::cli
