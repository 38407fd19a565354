@REM Excelの表を図面に描く（VemoExcel）
REM #jww
REM #cd
REM #h0
REM #1 表の左上を指示して下さい
REM #e
start "" /wait "%~dp0VemoExcel.exe" /draw
