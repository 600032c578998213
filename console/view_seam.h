// What a view (the window, the terminal, the accessible view beside the
// window) uses of the Console's core, in one place: a view includes the core
// only through this header. No core header includes it: the core knows a view
// only as the ViewBackend it is started with, or the ScreenListener it is told
// of.
#pragma once

#include "console/console.h"                     // ErrorCode, the game's operations
#include "console/dialog/dialog_request.h"       // the dialog handed to the loop and its answer
#include "console/dialog/error_dialog.h"         // the dialog's texts
#include "console/dialog/error_dialog_layout.h"  // the dialog's cells and buttons
#include "console/events/console_flags.h"        // RequestStop, StopRequested, SetPause
#include "console/events/time_source.h"          // Time(): a loop that resumes the game's waits
#include "console/events/wake_descriptor.h"      // WakeDescriptor, TakeWakes, WakeLoop
#include "console/failures/failure_report.h"     // FailNow, PrintLine, SetFailureCleanup
#include "console/frames/display.h"              // RefreshPass, for a loop that makes the passes
#include "console/frames/frame_pool.h"           // NewestFrame, the frames to show
#include "console/frames/page_to_frame.h"        // PageToFrame, for a dialog's own picture
#include "console/key_codes.h"                   // the Console's key codes
#include "console/keys/key_intake.h"             // KeyEvent, TakeKeyEvent, OfferKey for a reader
#include "console/listeners/screen_listeners.h"  // ScreenListener, NoteWindowShown, NoteWindowClosed
#include "console/narration/narrator.h"          // Narrator: what the game tells, for listeners
#include "console/program/start.h"               // ViewBackend, RunConsole
#include "console/program/stop_signals.h"        // StopSignalsReachLoop, StopSignalArrived
#include "console/screen/cp437_unicode.h"        // Cp437Unicode, for views that show text
#include "console/screen/frame.h"                // Frame, Palette, FrameRowsToColours
#include "console/screen/page.h"                 // the screen's size in cells and pixels
#include "console/screen/screen_cells.h"  // ReadScreenCells, ChangedRowReader: frames as cells
#include "console/screen/screen_draw.h"   // MakePage, DrawCharacter: a view's own pictures
#include "console/time/timing.h"          // the refresh pass's rhythm, for a loop that makes them
