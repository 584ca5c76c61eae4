# The plain C++ core, without Qt: one list of its sources for the program's libraries and for
# the fuzz project, which builds the same files with other compiler flags.
set(CORE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PLATFORM_CORE_SOURCES
    ${CORE_DIR}/platform/Convert.cpp
    ${CORE_DIR}/platform/Dialogs.cpp
    ${CORE_DIR}/platform/LockedFile.cpp
    ${CORE_DIR}/platform/ReadOnlyFile.cpp
    ${CORE_DIR}/platform/TextFormat.cpp
)
set(SCHEDULE_SOURCES
    ${CORE_DIR}/schedule/Schedule.cpp
    ${CORE_DIR}/schedule/Timer.cpp
    ${CORE_DIR}/schedule/TimerFile.cpp
)
set(LISTS_CORE_SOURCES
    ${CORE_DIR}/lists/ListRows.cpp
    ${CORE_DIR}/lists/ListTexts.cpp
    ${CORE_DIR}/lists/RunOrder.cpp
    ${CORE_DIR}/lists/WeekAnalysis.cpp
    ${CORE_DIR}/lists/WeekAnalysisTexts.cpp
    ${CORE_DIR}/lists/WeekSheet.cpp
)
set(EDITOR_CORE_SOURCES
    ${CORE_DIR}/editor/NumberCheck.cpp
)
set(CORE_SOURCES ${PLATFORM_CORE_SOURCES} ${SCHEDULE_SOURCES} ${LISTS_CORE_SOURCES}
    ${EDITOR_CORE_SOURCES})
set(CORE_INCLUDE_DIRS ${CORE_DIR}/platform ${CORE_DIR}/schedule ${CORE_DIR}/lists
    ${CORE_DIR}/editor)
# The timer-file tool's plain part: its command line, reports, diff and JSON.
set(TOOL_CORE_SOURCES
    ${CORE_DIR}/tool/CheckReport.cpp
    ${CORE_DIR}/tool/Json.cpp
    ${CORE_DIR}/tool/ScheduleDiff.cpp
    ${CORE_DIR}/tool/ShowReport.cpp
    ${CORE_DIR}/tool/Tool.cpp
    ${CORE_DIR}/tool/ToolArguments.cpp
    ${CORE_DIR}/tool/ToolFiles.cpp
    ${CORE_DIR}/tool/ToolHelp.cpp
)
set(TOOL_CORE_INCLUDE_DIRS ${CORE_DIR}/tool)
