<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>norva::custody::Remessa</name>
    <message>
        <source>não cabe nas %1 posições do campo</source>
        <translation>does not fit in the field&apos;s %1 positions</translation>
    </message>
    <message>
        <source>é negativo</source>
        <translation>is negative</translation>
    </message>
    <message>
        <source>não é formado só de algarismos</source>
        <translation>is not made of digits only</translation>
    </message>
    <message>
        <source>Não foi possível gerar o arquivo de remessa: o valor %1 do campo %2 (%3) %4.</source>
        <translation>The remittance file could not be generated: the value %1 of the field %2 (%3) %4.</translation>
    </message>
    <message>
        <source>lote %1</source>
        <translation>batch %1</translation>
    </message>
    <message>
        <source>código da empresa na custódia</source>
        <translation>company&apos;s custody code</translation>
    </message>
    <message>
        <source>agência</source>
        <translation>agency</translation>
    </message>
    <message>
        <source>conta</source>
        <translation>account</translation>
    </message>
    <message>
        <source>filial da custódia</source>
        <translation>custody branch</translation>
    </message>
    <message>
        <source>CGC do emitente %1</source>
        <translation>taxpayer number of the issuer %1</translation>
    </message>
    <message>
        <source>cheque %1, item %2</source>
        <translation>cheque %1, item %2</translation>
    </message>
    <message>
        <source>valor do cheque</source>
        <translation>cheque value</translation>
    </message>
    <message>
        <source>lote</source>
        <translation>batch</translation>
    </message>
    <message>
        <source>item da custódia</source>
        <translation>custody item</translation>
    </message>
    <message>
        <source>linha</source>
        <translation>line</translation>
    </message>
    <message>
        <source>quantidade de cheques</source>
        <translation>number of cheques</translation>
    </message>
    <message>
        <source>valor total</source>
        <translation>total value</translation>
    </message>
    <message>
        <source>total de linhas</source>
        <translation>number of lines</translation>
    </message>
    <message>
        <source>O nome do arquivo não pode exceder 21 caracteres</source>
        <translation>The file name cannot exceed 21 characters</translation>
    </message>
    <message>
        <source>Gravando o arquivo de remessa</source>
        <translation>Writing the remittance file</translation>
    </message>
</context>
<context>
    <name>norva::custody::Retorno</name>
    <message>
        <source>Não foi possível ler o arquivo de retorno &quot;%1&quot;: %2</source>
        <translation>The return file &quot;%1&quot; could not be read: %2</translation>
    </message>
    <message>
        <source>o arquivo não existe.</source>
        <translation>the file does not exist.</translation>
    </message>
    <message>
        <source>o caminho é uma pasta, não um arquivo.</source>
        <translation>the path is a folder, not a file.</translation>
    </message>
    <message>
        <source>não é um arquivo comum.</source>
        <translation>it is not a regular file.</translation>
    </message>
    <message>
        <source>%1. Linha: %2</source>
        <translation>%1. Line: %2</translation>
    </message>
    <message>
        <source>O Arquivo que está sendo importado não satisfaz o layout de retorno. Por favor verifique!</source>
        <translation>The File being imported does not follow the return layout. Please check!</translation>
    </message>
    <message>
        <source>O Arquivo que está sendo importado pertence a outra Agência. Por favor verifique!</source>
        <translation>The File being imported belongs to another Agency. Please check!</translation>
    </message>
    <message>
        <source>O Arquivo que está sendo importado não pertence a Conta Corrente informada. Por favor verifique a Conta!</source>
        <translation>The File being imported does not belong to the Current Account given. Please check the Account!</translation>
    </message>
    <message>
        <source>Item da custódia não encontrado: %1</source>
        <translation>Custody item not found: %1</translation>
    </message>
    <message>
        <source>Há mais de um cheque cadastrado com o CMC-7 %1</source>
        <translation>More than one cheque is registered with the CMC-7 %1</translation>
    </message>
    <message>
        <source>Cheque não encontrado: %1</source>
        <translation>Cheque not found: %1</translation>
    </message>
    <message>
        <source>Não foi possível importar os dados do arquivo selecionado! %1</source>
        <translation>The data of the selected file could not be imported! %1</translation>
    </message>
    <message>
        <source>O arquivo tem caracteres UTF-8 e também bytes que não são UTF-8; as posições dos campos seriam lidas erradas. Salve o arquivo todo em UTF-8 ou todo em Windows-1252</source>
        <translation>The file holds UTF-8 characters and also bytes that are not UTF-8; the fields&apos; positions would be read wrong. Save the whole file in UTF-8 or the whole file in Windows-1252</translation>
    </message>
    <message>
        <source>Lendo o arquivo de retorno</source>
        <translation>Reading the return file</translation>
    </message>
    <message>
        <source>Existem registros que já foram importados anteriormente</source>
        <translation>Some records were already imported before</translation>
    </message>
</context>
<context>
    <name>norva::db::FileErrorText</name>
    <message>
        <source>Não há espaço em disco para gravar o arquivo &quot;%1&quot;; nenhum arquivo foi gravado. Libere espaço no disco e tente de novo.</source>
        <translation>There is no disk space left to write the file &quot;%1&quot;; no file was written. Free some disk space and try again.</translation>
    </message>
    <message>
        <source>Sem permissão para gravar o arquivo &quot;%1&quot;; nenhum arquivo foi gravado. Escolha uma pasta em que você possa gravar.</source>
        <translation>No permission to write the file &quot;%1&quot;; no file was written. Choose a folder you may write to.</translation>
    </message>
    <message>
        <source>A pasta do arquivo &quot;%1&quot; é somente leitura; nenhum arquivo foi gravado. Escolha outra pasta.</source>
        <translation>The folder of the file &quot;%1&quot; is read-only; no file was written. Choose another folder.</translation>
    </message>
    <message>
        <source>A pasta do arquivo &quot;%1&quot; não existe; nenhum arquivo foi gravado. Escolha uma pasta que exista.</source>
        <translation>The folder of the file &quot;%1&quot; does not exist; no file was written. Choose a folder that exists.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; é uma pasta; nenhum arquivo foi gravado. Informe o nome de um arquivo.</source>
        <translation>&quot;%1&quot; is a folder; no file was written. Give the name of a file.</translation>
    </message>
    <message>
        <source>Erro de gravação no disco ao gravar o arquivo &quot;%1&quot;; nenhum arquivo foi gravado. Verifique o disco e tente de novo.</source>
        <translation>A disk error occurred while writing the file &quot;%1&quot;; no file was written. Check the disk and try again.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot; (%2); nenhum arquivo foi gravado.</source>
        <translation>The file &quot;%1&quot; could not be written (%2); no file was written.</translation>
    </message>
</context>
<context>
    <name>norva::errors::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Não foi possível traduzir a mensagem de erro. Mensagem original:</source>
        <translation>The error message could not be translated. Original message:</translation>
    </message>
</context>
<context>
    <name>norva::errors::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Total:,0</source>
        <extracomment>The footer under the grid: the text, then &quot;,0&quot; where the count goes.</extracomment>
        <translation>Total:,0</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Inconsistencies Report</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>NORVA - Sistemas Corporativos</source>
        <translation>NORVA - Enterprise Systems</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 to %2</translation>
    </message>
</context>
<context>
    <name>norva::framework::LookupDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Nenhum registro encontrado.</source>
        <translation>No record found.</translation>
    </message>
</context>
<context>
    <name>norva::framework::ReportPage</name>
    <message>
        <source>NORVA - Sistemas Corporativos</source>
        <translation>NORVA - Enterprise Systems</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source> NORVA - Sistemas Corporativos</source>
        <translation> NORVA - Corporate Systems</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_DetailGrid2</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Saves and inserts a new record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Saves and closes the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Este registro está aberto somente para visualização: nada foi gravado.</source>
        <translation>This record is open for viewing only: nothing was saved.</translation>
    </message>
    <message>
        <source>Você não tem permissão para incluir registros: nada foi gravado.</source>
        <translation>You are not allowed to add records: nothing was saved.</translation>
    </message>
    <message>
        <source>Você não tem permissão para alterar registros: nada foi gravado.</source>
        <translation>You are not allowed to change records: nothing was saved.</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>The data was changed. Save the record?</translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_EntryGrid2</name>
    <message>
        <source>Listagem %1</source>
        <translation>%1 Listing</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Prints a checking report</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>Limpar filtro</source>
        <translation>Clear filter</translation>
    </message>
    <message>
        <source>Mostra de novo todos os registros</source>
        <translation>Shows every record again</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Changes the current record</translation>
    </message>
    <message>
        <source>%1 E %2</source>
        <translation>%1 AND %2</translation>
    </message>
    <message numerus="yes">
        <source>Filtro: %1 (%n registro(s))</source>
        <translation>
            <numerusform>Filter: %1 (%n record)</numerusform>
            <numerusform>Filter: %1 (%n records)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_FiltroGlobal</name>
    <message>
        <source>Iniciado por</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Available fields</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>Igual</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>Abre Parênteses</source>
        <translation>Open Parenthesis</translation>
    </message>
    <message>
        <source>Fecha Parênteses</source>
        <translation>Close Parenthesis</translation>
    </message>
    <message>
        <source>Diferente</source>
        <translation>Different</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>E</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Menor ou Igual</source>
        <translation>Less or Equal</translation>
    </message>
    <message>
        <source>Menor</source>
        <translation>Less</translation>
    </message>
    <message>
        <source>Maior ou Igual</source>
        <translation>Greater or Equal</translation>
    </message>
    <message>
        <source>Maior</source>
        <translation>Greater</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Add &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Remove</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Valor igual a</source>
        <translation>Value equal to</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Different from</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Less than</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Less than or equal to</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Greater than or equal to</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>Select an available field!</translation>
    </message>
    <message>
        <source>Nenhum campo foi selecionado !</source>
        <translation>No field was selected!</translation>
    </message>
    <message>
        <source>Data Inválida!
Estilo válido : DD/MM/AAAA</source>
        <translation>Invalid Date!
Valid style: DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Initial Value</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>Final Value</translation>
    </message>
    <message>
        <source>Erro no filtro!
Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.
%1</source>
        <translation>Error in the filter!
Check that the SELECTION CRITERIA have no errors.
%1</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Error in the filter!</translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_PesquisaGlobal</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches the contents of the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the start of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the end of the field</translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the situations, &quot;Active&quot; or &quot;Inactive&quot;.</translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>norva::framework::WordSearchLookup</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
</context>
<context>
    <name>norva::framework::WordSearchPanel</name>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starting</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ending</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>Select an available field!</translation>
    </message>
    <message>
        <source>Selecione um operador!</source>
        <translation>Select an operator!</translation>
    </message>
</context>
<context>
    <name>norva::host::CommandLine</name>
    <message>
        <source>Argumento a mais para o comando %1: %2</source>
        <translation>Extra argument for the command %1: %2</translation>
    </message>
    <message>
        <source>A opção %1 não se aplica ao comando %2.</source>
        <translation>The option %1 does not apply to the command %2.</translation>
    </message>
    <message>
        <source>O banco de dados de demonstração já existe em %1</source>
        <translation>The demo database already exists in %1</translation>
    </message>
    <message>
        <source>Banco de dados de demonstração criado em %1</source>
        <translation>Demo database created in %1</translation>
    </message>
    <message>
        <source>Idioma: %1 (%2)</source>
        <translation>Language: %1 (%2)</translation>
    </message>
    <message>
        <source>Empresa: %1 - %2</source>
        <translation>Company: %1 - %2</translation>
    </message>
    <message>
        <source>Data/hora do servidor: %1</source>
        <translation>Server date and time: %1</translation>
    </message>
    <message>
        <source>Falta a opção %1.</source>
        <translation>The option %1 is missing.</translation>
    </message>
    <message>
        <source>Informe %1 com um número.</source>
        <translation>Give %1 a number.</translation>
    </message>
    <message>
        <source>Informe %1 com um número inteiro maior que zero.</source>
        <translation>Give %1 a whole number greater than zero.</translation>
    </message>
    <message>
        <source>Informe o arquivo com --arquivo.</source>
        <translation>Give the file with --arquivo.</translation>
    </message>
    <message numerus="yes">
        <source>Arquivo %1 gravado com %n cheque(s).</source>
        <translation>
            <numerusform>File %1 written with %n cheque.</numerusform>
            <numerusform>File %1 written with %n cheques.</numerusform>
        </translation>
    </message>
    <message>
        <source>Linha %1: recusada: %2</source>
        <translation>Line %1: refused: %2</translation>
    </message>
    <message>
        <source>Linha %1: item %2, cheque %3, valor %4</source>
        <translation>Line %1: item %2, cheque %3, value %4</translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 não seria importado: %n linha(s) de cheque recusada(s) de %2. Nada foi gravado.</source>
        <translation>
            <numerusform>The file %1 would not be imported: %n of %2 cheque lines refused. Nothing was recorded.</numerusform>
            <numerusform>The file %1 would not be imported: %n of %2 cheque lines refused. Nothing was recorded.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 pode ser importado: %n cheque(s), total %2. Nada foi gravado.</source>
        <translation>
            <numerusform>The file %1 can be imported: %n cheque, total %2. Nothing was recorded.</numerusform>
            <numerusform>The file %1 can be imported: %n cheques, total %2. Nothing was recorded.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(ns) de retorno gravado(s) do arquivo %1 (retorno %2, total %3).</source>
        <translation>
            <numerusform>%n return item recorded from the file %1 (return %2, total %3).</numerusform>
            <numerusform>%n return items recorded from the file %1 (return %2, total %3).</numerusform>
        </translation>
    </message>
    <message>
        <source>Informe o arquivo PDF com --pdf.</source>
        <translation>Give the PDF file with --pdf.</translation>
    </message>
    <message>
        <source>Listagem de tipos de baixa gravada em %1</source>
        <translation>Write-off type listing written to %1</translation>
    </message>
    <message>
        <source>Informe um comando SQL, como argumento ou na entrada padrão.</source>
        <translation>Give an SQL statement, as an argument or on standard input.</translation>
    </message>
    <message>
        <source>Uso: norva-host [--db PASTA | --server URI] [--lang pt|es|en] [--empresa N] [--user USUARIO] [COMANDO]
Sem comando, abre as janelas do módulo. --server (ou NORVA_SERVER no ambiente) usa um banco de
dados num servidor PostgreSQL, pela URI da libpq; a senha vem do ~/.pgpass.
Comandos:
  init   cria o banco de dados de demonstração na pasta
  info   mostra o idioma, a empresa atual e a data/hora do servidor
  remessa --lote ID --arquivo CAMINHO
         grava o arquivo de remessa de custódia do lote (da empresa atual) e registra o envio
  retorno --conta NUMERO_CONTA --arquivo CAMINHO [--conferir]
         importa o arquivo de retorno de custódia da conta (empresa atual) e mostra o que
         foi gravado; --conferir só lê o arquivo e diz, linha a linha, o que cada cheque
         encontrou ou por que seria recusado, sem gravar nada (sai com 0 quando o arquivo
         seria importado, 1 quando não)
  tipos-baixa --pdf CAMINHO
         grava em PDF a listagem de todos os tipos de baixa (a do botão Imprime da janela)
  sql [--csv] [--rollback] [--timeout SEGUNDOS] [--memoria MB] [COMANDO_SQL]
         executa comandos SQL (o argumento, ou a entrada padrão: cada um termina
         com &quot;;&quot; no fim da linha, ou um bloco com uma linha &quot;/&quot;) numa transação,
         gravada no fim (--rollback a desfaz); --csv mostra o resultado em CSV;
         Ctrl+C, --timeout (sem limite se omitido) e --memoria (1024 se omitido)
         interrompem o comando e desfazem tudo
</source>
        <translation>Usage: norva-host [--db FOLDER | --server URI] [--lang pt|es|en] [--empresa N] [--user USER] [COMMAND]
Without a command, opens the module&apos;s windows. --server (or NORVA_SERVER in the environment) uses a
database on a PostgreSQL server, by its libpq URI; the password comes from ~/.pgpass.
Commands:
  init   creates the demo database in the folder
  info   shows the language, the current company and the server&apos;s date and time
  remessa --lote ID --arquivo PATH
         writes the custody remittance file of the batch (of the current company) and
         records the sending
  retorno --conta ACCOUNT_NUMBER --arquivo PATH [--conferir]
         imports the custody return file of the account (current company) and shows what
         was recorded; --conferir only reads the file and tells, line by line, what each
         cheque matched or why it would be refused, storing nothing (exit 0 when the file
         would import, 1 otherwise)
  tipos-baixa --pdf PATH
         writes the listing of every write-off type (the window&apos;s Print listing) as a PDF
  sql [--csv] [--rollback] [--timeout SECONDS] [--memoria MB] [SQL_STATEMENT]
         runs SQL statements (the argument, or standard input: each ended by &quot;;&quot; at the
         end of a line, or a block by a line holding &quot;/&quot;) in one transaction, committed
         at the end (--rollback discards it); --csv prints the result as CSV; Ctrl+C,
         --timeout (no limit when left out) and --memoria (1024 when left out) stop the
         statement and discard everything
</translation>
    </message>
    <message>
        <source>Falta o valor de %1</source>
        <translation>The value of %1 is missing</translation>
    </message>
    <message>
        <source>Idioma inválido: %1 (use pt, es ou en)</source>
        <translation>Invalid language: %1 (use pt, es or en)</translation>
    </message>
    <message>
        <source>Empresa inválida: %1</source>
        <translation>Invalid company: %1</translation>
    </message>
    <message>
        <source>Opção desconhecida: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>Comando desconhecido: %1</source>
        <translation>Unknown command: %1</translation>
    </message>
    <message>
        <source>Detalhe técnico: </source>
        <translation>Technical detail: </translation>
    </message>
</context>
<context>
    <name>norva::host::CustodyDialogs</name>
    <message>
        <source>Escolher o arquivo</source>
        <translation>Choose the file</translation>
    </message>
    <message numerus="yes">
        <source>Retorno %1 gravado do arquivo %2: %n cheque(s), total %3.</source>
        <translation>
            <numerusform>Return %1 recorded from the file %2: %n cheque, total %3.</numerusform>
            <numerusform>Return %1 recorded from the file %2: %n cheques, total %3.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 pode ser importado: %n cheque(s), total %2. Nada foi gravado.</source>
        <translation>
            <numerusform>The file %1 can be imported: %n cheque, total %2. Nothing was recorded.</numerusform>
            <numerusform>The file %1 can be imported: %n cheques, total %2. Nothing was recorded.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 não seria importado: %n linha(s) recusada(s) de %2. Nada foi gravado.</source>
        <translation>
            <numerusform>The file %1 would not be imported: %n of %2 lines refused. Nothing was recorded.</numerusform>
            <numerusform>The file %1 would not be imported: %n of %2 lines refused. Nothing was recorded.</numerusform>
        </translation>
    </message>
    <message>
        <source>Remessa de Custódia de Cheques - Bradesco</source>
        <translation>Cheque Custody Remittance - Bradesco</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agency</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Enviado em</source>
        <translation>Sent at</translation>
    </message>
    <message>
        <source>Cheques</source>
        <translation>Cheques</translation>
    </message>
    <message>
        <source>Valor total</source>
        <translation>Total value</translation>
    </message>
    <message>
        <source>&amp;Arquivo:</source>
        <translation>&amp;File:</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Lotes de custódia da empresa atual:</source>
        <translation>Custody batches of the current company:</translation>
    </message>
    <message>
        <source>Nenhum lote de custódia da empresa atual: não há o que enviar.</source>
        <translation>No custody batch of the current company: nothing to send.</translation>
    </message>
    <message numerus="yes">
        <source>Lote a enviar: %1 (%n cheque(s), total %2)</source>
        <translation>
            <numerusform>Batch to send: %1 (%n cheque, total %2)</numerusform>
            <numerusform>Batch to send: %1 (%n cheques, total %2)</numerusform>
        </translation>
    </message>
    <message>
        <source>O lote %1 já foi enviado em %2. Deseja enviá-lo de novo?</source>
        <translation>Batch %1 was already sent on %2. Send it again?</translation>
    </message>
    <message>
        <source>O arquivo %1 já existe. Deseja substituí-lo?</source>
        <translation>The file %1 already exists. Replace it?</translation>
    </message>
    <message>
        <source>Informe o arquivo de remessa.</source>
        <translation>Enter the remittance file.</translation>
    </message>
    <message numerus="yes">
        <source>Arquivo %1 gravado com %n cheque(s).</source>
        <translation>
            <numerusform>File %1 written with %n cheque.</numerusform>
            <numerusform>File %1 written with %n cheques.</numerusform>
        </translation>
    </message>
    <message>
        <source>Retorno de Custódia de Cheques - Bradesco</source>
        <translation>Cheque Custody Return - Bradesco</translation>
    </message>
    <message>
        <source>Conta corrente:</source>
        <translation>Bank account:</translation>
    </message>
    <message>
        <source>Arquivo de retorno:</source>
        <translation>Return file:</translation>
    </message>
    <message>
        <source>&amp;Conferir</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>Lê o arquivo e diz o que cada linha encontrou, sem gravar nada</source>
        <translation>Reads the file and tells what each line matched, storing nothing</translation>
    </message>
    <message>
        <source>&amp;Importar</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Escolha o arquivo do banco com &quot;...&quot;</source>
        <translation>Choose the bank&apos;s file with &quot;...&quot;</translation>
    </message>
    <message>
        <source>%1 - %2 (%3, agência %4)</source>
        <translation>%1 - %2 (%3, agency %4)</translation>
    </message>
    <message>
        <source>Nenhuma conta da empresa atual tem lotes de custódia: não há o que importar.</source>
        <translation>No account of the current company holds custody batches: nothing to import.</translation>
    </message>
    <message>
        <source>Informe o arquivo de retorno.</source>
        <translation>Enter the return file.</translation>
    </message>
    <message>
        <source>O arquivo não seria importado. Nada foi gravado.</source>
        <translation>The file would not be imported. Nothing was recorded.</translation>
    </message>
    <message>
        <source>Nada foi gravado.</source>
        <translation>Nothing was recorded.</translation>
    </message>
</context>
<context>
    <name>norva::host::CustodyOperations</name>
    <message>
        <source>uma pasta</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>um FIFO</source>
        <translation>a FIFO</translation>
    </message>
    <message>
        <source>um dispositivo</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>um soquete</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>um arquivo especial</source>
        <translation>a special file</translation>
    </message>
    <message>
        <source>O arquivo de retorno %1 não é um arquivo comum, e sim %2; só um arquivo comum pode ser importado.</source>
        <translation>The return file %1 is not a regular file but %2; only a regular file can be imported.</translation>
    </message>
    <message>
        <source>Informe o nome do arquivo.</source>
        <translation>Give the file name.</translation>
    </message>
    <message>
        <source>Conta corrente %1 não encontrada na empresa atual.</source>
        <translation>Current account %1 not found in the current company.</translation>
    </message>
    <message>
        <source>Lote de custódia %1 não encontrado.</source>
        <translation>Custody batch %1 not found.</translation>
    </message>
    <message>
        <source>O lote de custódia %1 é da empresa %2, não da empresa atual (%3); só os lotes da empresa atual podem ser enviados.</source>
        <translation>Custody batch %1 belongs to company %2, not to the current company (%3); only the current company&apos;s batches can be sent.</translation>
    </message>
    <message>
        <source>O envio do lote %1 não foi registrado, e nenhum arquivo foi gravado: %2</source>
        <translation>The sending of batch %1 was not recorded, and no file was written: %2</translation>
    </message>
</context>
<context>
    <name>norva::host::FailureText</name>
    <message>
        <source>Não foi possível abrir o arquivo do banco de dados. Verifique se a pasta existe e se você tem permissão de acesso a ela.</source>
        <translation>The database file could not be opened. Check that the folder exists and that you may access it.</translation>
    </message>
    <message>
        <source>O arquivo do banco de dados está danificado. Restaure uma cópia de segurança; nada foi gravado.</source>
        <translation>The database file is damaged. Restore a backup copy; nothing was saved.</translation>
    </message>
    <message>
        <source>O banco de dados está disponível somente para leitura. A alteração não foi gravada; peça permissão de gravação na pasta do banco de dados.</source>
        <translation>The database is available for reading only. The change was not saved; ask for write permission on the database folder.</translation>
    </message>
    <message>
        <source>Não há espaço em disco para gravar os dados. Nada foi gravado; libere espaço no disco e tente de novo.</source>
        <translation>There is no disk space left to save the data. Nothing was saved; free some disk space and try again.</translation>
    </message>
    <message>
        <source>Erro de leitura ou gravação no disco do banco de dados. Nada foi gravado; verifique o disco e tente de novo.</source>
        <translation>Read or write error on the database disk. Nothing was saved; check the disk and try again.</translation>
    </message>
    <message>
        <source>Não há memória suficiente para concluir a operação. Nada foi gravado; restrinja o comando (menos linhas ou colunas) e tente de novo.</source>
        <translation>There is not enough memory to finish the operation. Nothing was saved; narrow the statement (fewer rows or columns) and try again.</translation>
    </message>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>norva::host::FileChooser</name>
    <message>
        <source>Arquivo de remessa</source>
        <translation>Remittance file</translation>
    </message>
    <message>
        <source>Arquivo de retorno</source>
        <translation>Return file</translation>
    </message>
    <message>
        <source>Todos os arquivos (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Remessa (*.REM *.rem)</source>
        <translation>Remittance (*.REM *.rem)</translation>
    </message>
    <message>
        <source>Retorno (*.RET *.ret)</source>
        <translation>Return (*.RET *.ret)</translation>
    </message>
</context>
<context>
    <name>norva::host::HostSession</name>
    <message>
        <source>O módulo não exporta %1</source>
        <translation>The module does not export %1</translation>
    </message>
    <message>
        <source>O valor de %1 não pode conter quebras de linha nem outros caracteres de controle.</source>
        <translation>The value of %1 cannot contain line breaks or other control characters.</translation>
    </message>
    <message>
        <source>Não há banco de dados em %1; crie um com init</source>
        <translation>There is no database in %1; create one with init</translation>
    </message>
    <message>
        <source>Não foi possível carregar o módulo: %1</source>
        <translation>The module could not be loaded: %1</translation>
    </message>
</context>
<context>
    <name>norva::host::Main</name>
    <message>
        <source>norva-host: as janelas precisam de uma tela, e %1.
Sem tela funcionam os comandos init, info, remessa, retorno, tipos-baixa e sql; norva-host --help mostra como usá-los.</source>
        <translation>norva-host: the windows need a display, and %1.
Without a display the commands init, info, remessa, retorno, tipos-baixa and sql work; norva-host --help shows how to use them.</translation>
    </message>
    <message>
        <source>nenhuma foi encontrada (DISPLAY e WAYLAND_DISPLAY não estão definidas)</source>
        <translation>none was found (DISPLAY and WAYLAND_DISPLAY are not set)</translation>
    </message>
    <message>
        <source>a tela indicada não pôde ser aberta</source>
        <translation>the display named could not be opened</translation>
    </message>
</context>
<context>
    <name>norva::host::MainWindow</name>
    <message>
        <source>NORVA - Sistemas Corporativos</source>
        <translation>NORVA - Enterprise Systems</translation>
    </message>
    <message>
        <source>&amp;Financeiro</source>
        <translation>&amp;Finance</translation>
    </message>
    <message>
        <source>Financeiro</source>
        <translation>Finance</translation>
    </message>
    <message>
        <source>não disponível nesta versão do módulo</source>
        <translation>not available in this version of the module</translation>
    </message>
    <message>
        <source>o módulo não foi carregado</source>
        <translation>the module was not loaded</translation>
    </message>
    <message>
        <source>&amp;Tipos de Baixa</source>
        <translation>&amp;Write-off Types</translation>
    </message>
    <message>
        <source>Tipos de Baixa (&amp;janela livre)</source>
        <translation>Write-off Types (&amp;modeless)</translation>
    </message>
    <message>
        <source>&amp;Remessa de Custódia de Cheques</source>
        <translation>Cheque Custody &amp;Remittance</translation>
    </message>
    <message>
        <source>R&amp;etorno de Custódia de Cheques</source>
        <translation>Cheque Custody R&amp;eturn</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Banco de dados: %1   Usuário: %2</source>
        <translation>Database: %1   User: %2</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Módulo Financeiro&lt;/h2&gt;&lt;p&gt;Tipos de baixa e custódia de cheques (Bradesco).&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Finance Module&lt;/h2&gt;&lt;p&gt;Write-off types and cheque custody (Bradesco).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Idioma:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Data/hora do servidor:</source>
        <translation>Server date and time:</translation>
    </message>
    <message>
        <source>Sessão:</source>
        <translation>Session:</translation>
    </message>
</context>
<context>
    <name>norva::host::ProgressDialog</name>
    <message>
        <source>%1...</source>
        <translation>%1...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>norva::host::ReturnReportModel</name>
    <message>
        <source>Recusada: %1</source>
        <translation>Refused: %1</translation>
    </message>
    <message>
        <source>Seria gravada</source>
        <translation>Would be recorded</translation>
    </message>
    <message>
        <source>Gravada</source>
        <translation>Recorded</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Item da custódia</source>
        <translation>Custody item</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>norva::host::SessionSummary</name>
    <message>
        <source>Espanhol</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Inglês</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Português</source>
        <translation>Portuguese</translation>
    </message>
</context>
<context>
    <name>norva::host::SqlConsole</name>
    <message>
        <source>Execução interrompida pelo usuário (Ctrl+C); nada foi gravado.</source>
        <translation>Run interrupted by the user (Ctrl+C); nothing was saved.</translation>
    </message>
    <message>
        <source>O comando passou do tempo limite de %1 s (--timeout) e foi interrompido; nada foi gravado.</source>
        <translation>The statement went past the time limit of %1 s (--timeout) and was stopped; nothing was saved.</translation>
    </message>
    <message>
        <source>O comando passou do limite de memória de %1 MB (--memoria) e foi interrompido; nada foi gravado. Restrinja o comando (menos linhas) ou aumente o limite.</source>
        <translation>The statement went past the memory limit of %1 MB (--memoria) and was stopped; nothing was saved. Narrow the statement (fewer rows) or raise the limit.</translation>
    </message>
    <message>
        <source>Comando executado.</source>
        <translation>Statement executed.</translation>
    </message>
    <message numerus="yes">
        <source>(%n linha(s))</source>
        <translation>
            <numerusform>(%n row)</numerusform>
            <numerusform>(%n rows)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>norva::host::StderrPrompts</name>
    <message>
        <source>Erro: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Atenção: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>%1 (respondido: Não)</source>
        <translation>%1 (answered: No)</translation>
    </message>
    <message>
        <source>%1 (cancelado)</source>
        <translation>%1 (cancelled)</translation>
    </message>
</context>
<context>
    <name>norva::host::TerminalProgress</name>
    <message>
        <source>%1: cancelado pelo usuário.</source>
        <translation>%1: cancelled by the user.</translation>
    </message>
</context>
<context>
    <name>norva::host::WriteOffListing</name>
    <message>
        <source>A janela &quot;%1&quot; foi aberta em vez da visualização da listagem.</source>
        <translation>The window &quot;%1&quot; opened instead of the listing&apos;s preview.</translation>
    </message>
    <message>
        <source>O módulo não foi carregado.</source>
        <translation>The module was not loaded.</translation>
    </message>
    <message>
        <source>A janela de tipos de baixa não foi aberta.</source>
        <translation>The write-off type window did not open.</translation>
    </message>
    <message>
        <source>A janela de tipos de baixa não oferece a impressão.</source>
        <translation>The write-off type window offers no printing.</translation>
    </message>
    <message>
        <source>A listagem de tipos de baixa não foi gerada.</source>
        <translation>The write-off type listing was not made.</translation>
    </message>
    <message>
        <source>A listagem não foi gravada em %1.</source>
        <translation>The listing was not written to %1.</translation>
    </message>
</context>
<context>
    <name>norva::module::Module</name>
    <message>
        <source>O módulo financeiro já foi finalizado (LibExit).</source>
        <translation>The finance module has already been shut down (LibExit).</translation>
    </message>
    <message>
        <source>O módulo financeiro não tem janelas: não foi iniciado numa aplicação gráfica.</source>
        <translation>The finance module has no windows: it was not started in a graphical application.</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date and time differ too much from the local computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>norva::report::Output</name>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;.</source>
        <translation>The file &quot;%1&quot; could not be written.</translation>
    </message>
</context>
<context>
    <name>norva::report::PreviewWindow</name>
    <message>
        <source>Salvar como PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Arquivo PDF (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>relatorio</source>
        <translation>report</translation>
    </message>
    <message>
        <source>Visualização de impressão</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Salvar PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>norva::report::Renderer</name>
    <message>
        <source>O dispositivo de impressão não aceita a página do relatório.</source>
        <translation>The printing device does not accept the report&apos;s page.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>Printing could not be started.</translation>
    </message>
    <message>
        <source>Não foi possível concluir a impressão.</source>
        <translation>Printing could not be finished.</translation>
    </message>
</context>
<context>
    <name>norva::report::SystemPrinter</name>
    <message>
        <source>Nenhuma impressora está instalada neste computador.</source>
        <translation>No printer is installed on this computer.</translation>
    </message>
</context>
<context>
    <name>norva::session::DatabaseRoutines</name>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
</context>
<context>
    <name>norva::ui::DBEdit</name>
    <message>
        <source>&apos;%1&apos; não é um número válido.</source>
        <translation>&apos;%1&apos; is not a valid number.</translation>
    </message>
</context>
<context>
    <name>norva::ui::ExceptionRoute</name>
    <message>
        <source>Erro desconhecido</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>norva::writeoff::DependentLists</name>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agency</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Deseja excluir o registro?</source>
        <translation>Delete the record?</translation>
    </message>
</context>
<context>
    <name>norva::writeoff::Lookups</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agency</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
</context>
<context>
    <name>norva::writeoff::Rules</name>
    <message>
        <source>Histórico Bancário não permitido! </source>
        <translation>Bank History not allowed! </translation>
    </message>
    <message>
        <source>ATENÇÃO! O Histórico Bancário deve ser do Tipo Demosntrativo. Por favor verifique. </source>
        <translation>ATTENTION! The Bank History must be of the Statement Type. Please check. </translation>
    </message>
    <message>
        <source>ATENÇÃO! Esta Empresa já possui Conta Corrente Default neste Tipo de Baixa. Por favor verifique. </source>
        <translation>ATTENTION! This Company already has a Default Current Account in this Write-off Type. Please check. </translation>
    </message>
    <message>
        <source>A Descrição não pode estar vazia, por favor preencha o campo!</source>
        <translation>The Description cannot be empty, please fill in the field!</translation>
    </message>
    <message>
        <source>Este Código de Baixa não pode ser alterado porque refere-se ao tipo de baixa de devolução integral! </source>
        <translation>This Write-off Code cannot be changed because it refers to the write-off type of full return! </translation>
    </message>
    <message>
        <source>Está marcado para Gerar Débito Conta Corrente(Entidade) mas o tipo de baixa é diferente do permitido Banco </source>
        <translation>Generate Entity Current Account Debit is ticked but the write-off type is not the allowed one, Bank </translation>
    </message>
    <message>
        <source>Informe a Espécie de Débito na aba &quot;Configurações&quot; em &quot;Títulos a Pagar&quot;</source>
        <translation>Enter the Debit Kind on the &quot;Settings&quot; tab under &quot;Titles Payable&quot;</translation>
    </message>
    <message>
        <source>Por favor selecione apenas uma Operação &quot;Pagar ou Receber&quot; na aba &quot;Configurações&quot;.</source>
        <translation>Please select only one Operation, &quot;Pay or Receive&quot;, on the &quot;Settings&quot; tab.</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Tipo de Baixa &quot;Compensação de Adiantamentos&quot; deve ser 
configurado somente para Operação de Contas a Pagar. Por favor verifique.</source>
        <translation>ATTENTION! The Write-off Type &quot;Netting of Advances&quot; must be 
set up for the Accounts Payable Operation only. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Tipo de Baixa &quot;Compensação com Comprovante de Retenção&quot; deve ser 
configurado somente para Operação de Contas a Receber. Por favor verifique.</source>
        <translation>ATTENTION! The Write-off Type &quot;Netting against a Withholding Receipt&quot; must be 
set up for the Accounts Receivable Operation only. Please check.</translation>
    </message>
</context>
<context>
    <name>norva::writeoff::TF_Tipo_Baixa</name>
    <message>
        <source>Tipos Baixa</source>
        <translation>Write-off Types</translation>
    </message>
    <message>
        <source>Tipo Baixa</source>
        <translation>Write-off Type</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>norva::writeoff::TF_Tipo_Baixa_Detalhe</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Detalhes Tipo Baixa</source>
        <translation>Write-off Type Details</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Configurações</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Contas a Pagar</source>
        <translation>Accounts Payable</translation>
    </message>
    <message>
        <source>Contas a Receber</source>
        <translation>Accounts Receivable</translation>
    </message>
    <message>
        <source>Títulos a Pagar</source>
        <translation>Titles Payable</translation>
    </message>
    <message>
        <source>Imprime Cheque Avulso</source>
        <translation>Prints a Single Cheque</translation>
    </message>
    <message>
        <source>Informar Número Recibo</source>
        <translation>Enter the Receipt Number</translation>
    </message>
    <message>
        <source>Gerar Débito Conta Corrente Entidade (Cliente) </source>
        <translation>Generate Entity Current Account Debit (Customer) </translation>
    </message>
    <message>
        <source>Espécie Débito</source>
        <translation>Debit Kind</translation>
    </message>
    <message>
        <source>Pesquisa a espécie de débito (F3)</source>
        <translation>Searches the debit kind (F3)</translation>
    </message>
    <message>
        <source>Liquidação Cheques</source>
        <translation>Cheque Settlement</translation>
    </message>
    <message>
        <source>Calcular Juros</source>
        <translation>Calculate Interest</translation>
    </message>
    <message>
        <source>Altera Empresa Cheque</source>
        <translation>Changes the Cheque&apos;s Company</translation>
    </message>
    <message>
        <source>Depósito</source>
        <translation>Deposit</translation>
    </message>
    <message>
        <source>Exibir Alerta Adiantamento</source>
        <translation>Show Advance Alert</translation>
    </message>
    <message>
        <source>Atualizar Conta Corrente Cooperado</source>
        <translation>Update the Member&apos;s Current Account</translation>
    </message>
    <message>
        <source>Recebimento de Grãos</source>
        <translation>Grain Receipt</translation>
    </message>
    <message>
        <source>Gerar Estorno Comissão</source>
        <translation>Reverse the Commission</translation>
    </message>
    <message>
        <source>Não é possivel selecionar a Espécie %1 diferente da Operacao Permitida %2</source>
        <translation>The Kind %1 cannot be selected: it is not of the Allowed Operation %2</translation>
    </message>
    <message>
        <source>Espécie de Débito não localizado ou não cadastrado!</source>
        <translation>Debit Kind not found or not registered!</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Usuários</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Utiliza Permissão Usuário</source>
        <translation>Uses User Permission</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Utiliza restrição de conta corrente</source>
        <translation>Restricts the current accounts</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Descrição Agência</source>
        <translation>Agency Description</translation>
    </message>
    <message>
        <source>Nome Banco</source>
        <translation>Bank Name</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Conta Corrente Default por Empresa</source>
        <translation>Default Current Account per Company</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Current Account</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>Espécies Cobrança</source>
        <translation>Charge Kinds</translation>
    </message>
    <message>
        <source> Não Permitidas </source>
        <translation> Not Allowed </translation>
    </message>
</context>
<context>
    <name>norva::writeoff::TF_Tipo_Baixa_Detalhe_Conta_Default</name>
    <message>
        <source>Tipo Baixa Detalhe Conta Corrente Default</source>
        <translation>Write-off Type Default Current Account</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Pesquisa Empresa (F3)</source>
        <translation>Search Company (F3)</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Current Account</translation>
    </message>
    <message>
        <source>Pesquisa Conta Corrente (F3)</source>
        <translation>Search Current Account (F3)</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agency</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Pesquisa Histórico Bancário (F3)</source>
        <translation>Search Bank History (F3)</translation>
    </message>
    <message>
        <source>Permite alteração</source>
        <translation>May be changed</translation>
    </message>
</context>
<context>
    <name>norva::writeoff::TypeCodes</name>
    <message>
        <source>Cheque Pré-Datado</source>
        <translation>Post-dated Cheque</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Cancelamento</source>
        <translation>Cancellation</translation>
    </message>
    <message>
        <source>A Vista</source>
        <translation>Cash</translation>
    </message>
    <message>
        <source>Desconto Folha</source>
        <translation>Payroll Deduction</translation>
    </message>
    <message>
        <source>Conversão</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Nota Promissória</source>
        <translation>Promissory Note</translation>
    </message>
    <message>
        <source>Compensação de Adiantamentos</source>
        <translation>Netting of Advances</translation>
    </message>
    <message>
        <source>Compensação com Comprovante de Retenção</source>
        <translation>Netting against a Withholding Receipt</translation>
    </message>
    <message>
        <source>Compensação de Cheque de Terceiro</source>
        <translation>Netting of Another Party&apos;s Cheque</translation>
    </message>
    <message>
        <source>Compensação Financeira (Encontro de Contas)</source>
        <translation>Financial Netting (Offsetting of Accounts)</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Gera Estorno Comissão</source>
        <translation>Reverses the Commission</translation>
    </message>
    <message>
        <source>Transfere Comissão para o Título Destino</source>
        <translation>Transfers the Commission to the Target Title</translation>
    </message>
</context>
</TS>
