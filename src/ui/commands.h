#pragma once

namespace rlx::ui {

// Every command of the menus, the toolbar and the internal messages. The numbers are the ones the
// logfiles' own messages use (a logfile posts "Close and Reopen all Logfiles" as 32877); each command
// has one number whichever menu set shows it.
enum class ECommand : int {
    // Run navigation and file commands of the document.
    FirstRun = 32771,
    NextRun = 32772,
    LastRun = 32773,
    PreviousRun = 32774,
    OpenRun = 32775,
    LogfileIsOpen = 32777,
    LogfileIsClosed = 32778,
    SessionIsOpen = 32779,
    SessionIsClosed = 32780,
    LogfileNotes = 32787,
    RunNotes = 32788,
    Export = 32797,
    DeleteRun = 32803,
    DeleteLogfile = 32804,
    RenameLogfile = 32805,

    // Application commands.
    OpenLogfile = 32806,  // the platform's file dialog (main menu 2, document menu 3)
    BrowseEvents = 32807, // the event browser; menus 21 and 103 give "&Open Logfile..." this number
    CloseLogfiles = 32808,
    OverlayLastTwoRuns = 32809,
    OverlayAll = 32810,
    ReopenLogfile = 32839,
    ReopenAllLogfiles = 32877,
    Exit = 32811,
    About = 32812,
    HelpReference = 32813,
    SoftwareUpdates = 32814,
    ShowToolbar = 32815,
    ShowStatusBar = 32816,
    Print = 32817,
    Screenshot = 32818,
    PrintPreview = 32819,

    // Settings, configuration and downloads (their windows come with their own features).
    Properties = 32820,
    CalibrationConfiguration = 32821,
    PortConfiguration = 32822,
    RepairConfiguration = 32890,
    RepairTimeShift = 32953,
    RestoreTimeShift = 32954,
    CopyFromSdCard = 32823,
    SdCardSetupWizard = 32824,
    EventDescription = 32825,
    DownloadLegacy = 32826,

    // The time pane's commands, sent to the time pane whichever pane has the focus.
    AutoZoom = 32883,
    ZoomWholeRun = 32884,
    ZoomIn = 32885,
    ZoomOut = 32886,
    Refresh = 32887,
    SetZeroTime = 32888,
    TruncateAtCursor = 32889,
    RestoreTruncated = 32891,
    TemporaryShift = 32892,
    HighlightTick = 32893,

    // Views of the graph layout: the five stored views, ALL-IN-ONE, the user views and saving into them.
    ViewAll = 32900,
    ViewRpmSwitches = 32901,
    ViewRpmTempsSwitches = 32902,
    ViewRpmPressuresSwitches = 32903,
    ViewRpmAccelerometer = 32904,
    ViewAllInOne = 32905,
    UserView1 = 32910, // .. UserView1 + 4
    SaveView1 = 32920, // .. SaveView1 + 4

    // The runs of the current event side by side.
    CompareEventRuns = 32960,
};

} // namespace rlx::ui
