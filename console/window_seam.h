// What a window layer uses of the Console's core, in one place: a layer in
// its own folder (console/window/ for X) includes this and plain data headers
// (frames, pages, key codes, glyph drawing). No core header includes it: the
// core knows a window layer only as the WindowBackend it is started with.
#pragma once

#include "console/console_flags.h"        // RequestStop, StopRequested, SetPause
#include "console/cp437_unicode.h"        // Cp437Unicode, for views that show text
#include "console/display.h"              // NewestFrame, the frames to show
#include "console/error_dialog.h"         // the dialog's texts
#include "console/error_dialog_layout.h"  // the dialog's cells and buttons
#include "console/failure_report.h"       // FailNow, PrintLine, muted library output, SetFailureCleanup
#include "console/key_intake.h"           // KeyEvent, TakeKeyEvent
#include "console/screen_cells.h"         // ReadScreenCells, ReadRowsInto: frames as cells
#include "console/start.h"                // WindowBackend, RunConsole
#include "console/stop_signals.h"         // StopSignalsReachLoop, StopSignalArrived
#include "console/wake_descriptor.h"      // WakeDescriptor, TakeWakes, WakeWindow
#include "console/window_views.h"         // NoteWindowShown, NoteWindowClosed
