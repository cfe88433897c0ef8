#pragma once
// The runtime's inner parts, shared by its source files only.
#include <map>
#include <string>
#include <utility>

#include "forms/compositor.hpp"
#include "forms/event_queue.hpp"
#include "forms/input_router.hpp"
#include "forms/runtime.hpp"
#include "forms/text/fonts.hpp"

namespace forms {

struct Runtime::Impl : InputSink {
  Impl(Runtime& rt) : runtime(rt), compositor(rt.tree_), router(rt.tree_, *this) {
    compositor.setFonts(&fonts);
  }

  Control* controlAt(int x, int y) override { return compositor.controlAt(x, y); }
  void invalidate(const Control& c) override { compositor.invalidate(c); }
  void clicked(Control& c) override { runtime.runHandler(c.name, Event::Click); }

  Runtime& runtime;
  EventQueue queue;
  text::Fonts fonts;  // the captions' faces and glyph caches, for the compositor
  Compositor compositor;
  InputRouter router;
  std::map<std::pair<std::string, Event>, Handler> handlers;
  PictureRef emptyPicture = std::make_shared<const Picture>();
  bool shown = false;
  bool presentAll = false;  // the screen lost its content: show the whole target
};

}  // namespace forms
