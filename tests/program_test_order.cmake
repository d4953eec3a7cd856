# Read by CTest once the real-program tests are listed: the ones that play
# for longest start first, so that run side by side they end together.
set_tests_properties(
    ProgramRun.AStageOfOnlyVowelsEndsBySpinsAndClicks
    ProgramRun.SpaceSpinsAndTypedLettersPick
    ProgramRun.FullScreenShowsTheTableScaledBetweenBars
    PROPERTIES COST 100)
