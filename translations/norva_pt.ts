<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="pt_BR">
<context>
    <name>norva::framework::TF_EntryGrid2</name>
    <message numerus="yes">
        <source>Filtro: %1 (%n registro(s))</source>
        <translation>
            <numerusform>Filtro: %1 (%n registro)</numerusform>
            <numerusform>Filtro: %1 (%n registros)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>norva::host::CommandLine</name>
    <message numerus="yes">
        <source>Arquivo %1 gravado com %n cheque(s).</source>
        <translation>
            <numerusform>Arquivo %1 gravado com %n cheque.</numerusform>
            <numerusform>Arquivo %1 gravado com %n cheques.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 não seria importado: %n linha(s) de cheque recusada(s) de %2. Nada foi gravado.</source>
        <translation>
            <numerusform>O arquivo %1 não seria importado: %n linha de cheque recusada de %2. Nada foi gravado.</numerusform>
            <numerusform>O arquivo %1 não seria importado: %n linhas de cheque recusadas de %2. Nada foi gravado.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 pode ser importado: %n cheque(s), total %2. Nada foi gravado.</source>
        <translation>
            <numerusform>O arquivo %1 pode ser importado: %n cheque, total %2. Nada foi gravado.</numerusform>
            <numerusform>O arquivo %1 pode ser importado: %n cheques, total %2. Nada foi gravado.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(ns) de retorno gravado(s) do arquivo %1 (retorno %2, total %3).</source>
        <translation>
            <numerusform>%n item de retorno gravado do arquivo %1 (retorno %2, total %3).</numerusform>
            <numerusform>%n itens de retorno gravados do arquivo %1 (retorno %2, total %3).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>norva::host::CustodyDialogs</name>
    <message numerus="yes">
        <source>Retorno %1 gravado do arquivo %2: %n cheque(s), total %3.</source>
        <translation>
            <numerusform>Retorno %1 gravado do arquivo %2: %n cheque, total %3.</numerusform>
            <numerusform>Retorno %1 gravado do arquivo %2: %n cheques, total %3.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 pode ser importado: %n cheque(s), total %2. Nada foi gravado.</source>
        <translation>
            <numerusform>O arquivo %1 pode ser importado: %n cheque, total %2. Nada foi gravado.</numerusform>
            <numerusform>O arquivo %1 pode ser importado: %n cheques, total %2. Nada foi gravado.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 não seria importado: %n linha(s) recusada(s) de %2. Nada foi gravado.</source>
        <translation>
            <numerusform>O arquivo %1 não seria importado: %n linha recusada de %2. Nada foi gravado.</numerusform>
            <numerusform>O arquivo %1 não seria importado: %n linhas recusadas de %2. Nada foi gravado.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Lote a enviar: %1 (%n cheque(s), total %2)</source>
        <translation>
            <numerusform>Lote a enviar: %1 (%n cheque, total %2)</numerusform>
            <numerusform>Lote a enviar: %1 (%n cheques, total %2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Arquivo %1 gravado com %n cheque(s).</source>
        <translation>
            <numerusform>Arquivo %1 gravado com %n cheque.</numerusform>
            <numerusform>Arquivo %1 gravado com %n cheques.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>norva::host::SqlConsole</name>
    <message numerus="yes">
        <source>(%n linha(s))</source>
        <translation>
            <numerusform>(%n linha)</numerusform>
            <numerusform>(%n linhas)</numerusform>
        </translation>
    </message>
</context>
</TS>
