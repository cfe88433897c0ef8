#pragma once
// What the real window sets for the whole process rather than for itself, and
// why it cannot be the window's own. Everything else lives in the backend or
// the ways its pixels take (window_pixels.hpp).
//
// - Xlib's I/O error and error handlers (sdl_x11.cpp, LostX11Display): Xlib
//   keeps one of each per process and calls them with no context. Set before
//   SDL opens its connection, so that SDL's own handler passes on to them; the
//   ones before are put back when the backend closes. The name they report
//   under and the process that set them are kept beside them.
// - The attach probe (x11_shared_segment.cpp): for the one round trip of an
//   attach by segment number, the error handler is swapped for one that takes
//   MIT-SHM's refusal of that attach as the answer, and what it needs is kept
//   where the context-free handler finds it.
// - The fork hook (sdl_dialog.cpp): SDL forks the X11 error dialog's process
//   itself, so only a pthread_atfork hook, which cannot be removed again, can
//   make that child die with this process. It does nothing unless a dialog is
//   up, which an atomic flag says.
// - SIGINT and SIGTERM (sdl_dialog.cpp): signal dispositions are the
//   process's. While the error dialog is up they end the process with the
//   error's status; the ones before are put back when it is dismissed.
// - SDL's hints (sdl_video.cpp: the video driver and the framebuffer's
//   acceleration; sdl_x11.cpp: the X visual on colour-mapped screens and on
//   those whose default visual SDL has no pixel format for): SDL
//   reads them from its process-wide table when the subsystem starts and when
//   the window is made, and has no other way to be told.
// - Descriptor 2 (sdl_x11_connect.cpp): libxcb writes an X server's refusal
//   to the process's stderr and keeps no copy, so while the connection is
//   tried, before SDL starts any thread, stderr goes into a file of its own
//   and is put back at once.
// - Descriptors 0 to 2 (app/main.cpp): opened on /dev/null where they are
//   closed, first thing, so that no connection takes their numbers.
// - SDL's video subsystem itself (sdl_backend.cpp): SDL has one per process;
//   the backend starts it when it opens and quits it when it closes.
