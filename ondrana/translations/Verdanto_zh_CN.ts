<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <location filename="../app/ProgramStart.cpp"/>
        <source>Starting application...</source>
        <translation>正在启动应用程序...</translation>
    </message>
    <message>
        <location filename="../app/ProgramStart.cpp"/>
        <source>Check for updates...</source>
        <translation>正在检查更新...</translation>
    </message>
    <message>
        <location filename="../app/ProgramStart.cpp"/>
        <source>Loading user interface...</source>
        <translation>正在加载用户界面...</translation>
    </message>
</context>
</TS>
