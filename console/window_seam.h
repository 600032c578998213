// What a window layer uses of the Console's core, in one place: a layer in
// its own folder (console/window/ for X) includes this and plain data headers
// (frames, pages, key codes, glyph drawing). No core header includes it: the
// core knows a window layer only as the WindowBackend it is started with.
#pragma once

#include "console/frames/frame_pool.h"            // NewestFrame, the frames to show
#include "console/keys/heard_keys.h"              // keys shown to a screen reader first
#include "console/keys/key_intake.h"              // KeyEvent, TakeKeyEvent
#include "console/program/console_flags.h"        // RequestStop, StopRequested, SetPause
#include "console/program/dialog_request.h"       // the dialog handed to the loop and its answer
#include "console/program/error_dialog.h"         // the dialog's texts
#include "console/program/error_dialog_layout.h"  // the dialog's cells and buttons
#include "console/program/failure_report.h"       // FailNow, PrintLine, SetFailureCleanup
#include "console/program/start.h"                // WindowBackend, RunConsole
#include "console/program/stop_signals.h"         // StopSignalsReachLoop, StopSignalArrived
#include "console/program/wake_descriptor.h"      // WakeDescriptor, TakeWakes, WakeWindow
#include "console/program/window_views.h"         // NoteWindowShown, NoteWindowClosed
#include "console/screen/cp437_unicode.h"         // Cp437Unicode, for views that show text
#include "console/screen/screen_cells.h"          // ReadScreenCells, ReadRowsInto: frames as cells
