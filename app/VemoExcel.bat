@REM 表の線分と文字を EXCEL のワークシートへ出力します（VemoExcel）
REM #jww
REM #cd
REM #h1
REM #hc 表の線分と文字を範囲選択して下さい
REM #e
start "" /wait "%~dp0VemoExcel.exe"
