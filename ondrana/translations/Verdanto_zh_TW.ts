<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>QObject</name>
    <message>
        <location filename="../app/ProgramStart.cpp"/>
        <source>Starting application...</source>
        <translation>正在啟動應用程式...</translation>
    </message>
    <message>
        <location filename="../app/ProgramStart.cpp"/>
        <source>Check for updates...</source>
        <translation>正在檢查更新...</translation>
    </message>
    <message>
        <location filename="../app/ProgramStart.cpp"/>
        <source>Loading user interface...</source>
        <translation>正在載入使用者介面...</translation>
    </message>
</context>
</TS>
