@REM Excelで直した文字を図面の表に戻す（VemoExcel）
REM #jww
REM #cd
REM #h1
REM #hc 文字を戻す表の線分と文字を範囲選択して下さい
REM #e
start "" /wait "%~dp0VemoExcel.exe" /update
