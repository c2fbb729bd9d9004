#pragma once

#include <QSize>
#include <QStringList>

namespace rlx::ui {

class CLgvDocTemplate;

// Opens the logfiles in the document window (the second and later ones overlaid on the first), waits
// until every one has opened, lays the window out at size and saves its picture as a PNG file. Made for
// scripts: a process exit code results, 0 when the picture was written; problems go to stderr.
[[nodiscard]] int RunRenderCommand(CLgvDocTemplate& documents, const QStringList& logfiles, const QString& outputPng,
                                   QSize size);

} // namespace rlx::ui
