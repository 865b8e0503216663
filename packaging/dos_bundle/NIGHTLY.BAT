@ECHO OFF
REM The board's quote of the day, once a night: call this from the
REM board's nightly event in the folder that holds SENTOLAR.CFG.
REM SENTOLAR ends with 0 when the bulletin is written, 1 when the
REM configuration or the quotes file is missing, 2 on any other error.
SENTOLAR.EXE SENTOLAR.CFG
IF ERRORLEVEL 2 GOTO ERROR
IF ERRORLEVEL 1 GOTO MISSING
ECHO SENTOLAR: the bulletin is written.
GOTO END
:MISSING
ECHO SENTOLAR: no configuration or no quotes file (exit code 1)>>SENTOLAR.LOG
GOTO END
:ERROR
ECHO SENTOLAR: an error, see its screen (exit code 2)>>SENTOLAR.LOG
:END
