#pragma once
// The report's PDF needs Qt's font database and PDF writer, which only a
// QGuiApplication brings. zarvo-cli makes it on Qt's "offscreen" platform: no
// display, no desktop session, no window, on Linux and on Windows alike (both
// packages carry its plugin), and FreeType draws the report's font on both.
//
// Qt ends a program whose platform plugin is missing or cannot be loaded, and
// on Windows it first shows a message box that waits for OK whenever the
// program has no console window (started from a script, a scheduled task, a
// service): the script would wait for ever. So the plugin is looked for before
// the application is made, and anything else Qt finds fatal ends the program
// with its message on stderr and exit code 1, never in a window.

#include <QGuiApplication>

#include <memory>

namespace cli {

// The application, or nullptr after a German message on stderr. argc must
// outlive it.
std::unique_ptr<QGuiApplication> startHeadlessGui(int& argc, char** argv);

} // namespace cli
