/*
 * Passes what a window's handlers ask for on to the runtime, except sine and cosine, which come
 * from the standard library and take their angle in radians.
 */
#include "forms/form.hpp"

#include <cmath>

#include "forms/runtime.hpp"

namespace forms {

PictureBox& Form::pictureBox(std::string_view name) { return runtime_.pictureBox(name); }
Status Form::loadPicture(PictureRef& out) { return runtime_.loadPicture(out); }
float Form::timer() { return runtime_.timer(); }
double Form::monotonic() { return runtime_.monotonic(); }
void Form::doEvents() { runtime_.doEvents(); }
void Form::end() { runtime_.end(0); }
double Form::sin(double a) { return std::sin(a); }
double Form::cos(double a) { return std::cos(a); }

}  // namespace forms
