#pragma once

#include <QSize>
#include <QStringList>

#include <variant>

namespace rlx::ui {

class CLgvDocTemplate;
class CLgvFrame;

// Opens the logfiles in the document window (the second and later ones overlaid on the first), waits
// until every one has opened and lays the window out at size, off the screen. Made for scripts: the
// document frame, or a process exit code after the problem went to stderr naming the option.
[[nodiscard]] std::variant<CLgvFrame*, int> OpenForScript(CLgvDocTemplate& documents, const QStringList& logfiles,
                                                          QSize size, const QString& option);

// Opens the logfiles as OpenForScript does and saves the window's picture as a PNG file: a process exit
// code results, 0 when the picture was written; problems go to stderr.
[[nodiscard]] int RunRenderCommand(CLgvDocTemplate& documents, const QStringList& logfiles, const QString& outputPng,
                                   QSize size);

} // namespace rlx::ui
