<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>norva::custody::Remessa</name>
    <message>
        <source>não cabe nas %1 posições do campo</source>
        <translation>no cabe en las %1 posiciones del campo</translation>
    </message>
    <message>
        <source>é negativo</source>
        <translation>es negativo</translation>
    </message>
    <message>
        <source>não é formado só de algarismos</source>
        <translation>no está formado solo por dígitos</translation>
    </message>
    <message>
        <source>Não foi possível gerar o arquivo de remessa: o valor %1 do campo %2 (%3) %4.</source>
        <translation>No fue posible generar el archivo de remesa: el valor %1 del campo %2 (%3) %4.</translation>
    </message>
    <message>
        <source>lote %1</source>
        <translation>lote %1</translation>
    </message>
    <message>
        <source>código da empresa na custódia</source>
        <translation>código de la empresa en la custodia</translation>
    </message>
    <message>
        <source>agência</source>
        <translation>agencia</translation>
    </message>
    <message>
        <source>conta</source>
        <translation>cuenta</translation>
    </message>
    <message>
        <source>filial da custódia</source>
        <translation>sucursal de la custodia</translation>
    </message>
    <message>
        <source>CGC do emitente %1</source>
        <translation>CGC del emisor %1</translation>
    </message>
    <message>
        <source>cheque %1, item %2</source>
        <translation>cheque %1, ítem %2</translation>
    </message>
    <message>
        <source>valor do cheque</source>
        <translation>valor del cheque</translation>
    </message>
    <message>
        <source>lote</source>
        <translation>lote</translation>
    </message>
    <message>
        <source>item da custódia</source>
        <translation>ítem de la custodia</translation>
    </message>
    <message>
        <source>linha</source>
        <translation>línea</translation>
    </message>
    <message>
        <source>quantidade de cheques</source>
        <translation>cantidad de cheques</translation>
    </message>
    <message>
        <source>valor total</source>
        <translation>valor total</translation>
    </message>
    <message>
        <source>total de linhas</source>
        <translation>total de líneas</translation>
    </message>
    <message>
        <source>O nome do arquivo não pode exceder 21 caracteres</source>
        <translation>El nombre del archivo no puede exceder 21 caracteres</translation>
    </message>
    <message>
        <source>Gravando o arquivo de remessa</source>
        <translation>Grabando el archivo de remesa</translation>
    </message>
</context>
<context>
    <name>norva::custody::Retorno</name>
    <message>
        <source>Não foi possível ler o arquivo de retorno &quot;%1&quot;: %2</source>
        <translation>No fue posible leer el archivo de retorno &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>o arquivo não existe.</source>
        <translation>el archivo no existe.</translation>
    </message>
    <message>
        <source>o caminho é uma pasta, não um arquivo.</source>
        <translation>la ruta es una carpeta, no un archivo.</translation>
    </message>
    <message>
        <source>não é um arquivo comum.</source>
        <translation>no es un archivo común.</translation>
    </message>
    <message>
        <source>%1. Linha: %2</source>
        <translation>%1. Línea: %2</translation>
    </message>
    <message>
        <source>O Arquivo que está sendo importado não satisfaz o layout de retorno. Por favor verifique!</source>
        <translation>¡El Archivo que se está importando no cumple el formato de retorno. Por favor verifique!</translation>
    </message>
    <message>
        <source>O Arquivo que está sendo importado pertence a outra Agência. Por favor verifique!</source>
        <translation>¡El Archivo que se está importando pertenece a otra Agencia. Por favor verifique!</translation>
    </message>
    <message>
        <source>O Arquivo que está sendo importado não pertence a Conta Corrente informada. Por favor verifique a Conta!</source>
        <translation>¡El Archivo que se está importando no pertenece a la Cuenta Corriente informada. Por favor verifique la Cuenta!</translation>
    </message>
    <message>
        <source>Item da custódia não encontrado: %1</source>
        <translation>Ítem de la custodia no encontrado: %1</translation>
    </message>
    <message>
        <source>Há mais de um cheque cadastrado com o CMC-7 %1</source>
        <translation>Hay más de un cheque registrado con el CMC-7 %1</translation>
    </message>
    <message>
        <source>Cheque não encontrado: %1</source>
        <translation>Cheque no encontrado: %1</translation>
    </message>
    <message>
        <source>Não foi possível importar os dados do arquivo selecionado! %1</source>
        <translation>¡No fue posible importar los datos del archivo seleccionado! %1</translation>
    </message>
    <message>
        <source>O arquivo tem caracteres UTF-8 e também bytes que não são UTF-8; as posições dos campos seriam lidas erradas. Salve o arquivo todo em UTF-8 ou todo em Windows-1252</source>
        <translation>El archivo tiene caracteres UTF-8 y también bytes que no son UTF-8; las posiciones de los campos se leerían mal. Guarde todo el archivo en UTF-8 o todo en Windows-1252</translation>
    </message>
    <message>
        <source>Lendo o arquivo de retorno</source>
        <translation>Leyendo el archivo de retorno</translation>
    </message>
    <message>
        <source>Existem registros que já foram importados anteriormente</source>
        <translation>Existen registros que ya fueron importados anteriormente</translation>
    </message>
</context>
<context>
    <name>norva::db::FileErrorText</name>
    <message>
        <source>Não há espaço em disco para gravar o arquivo &quot;%1&quot;; nenhum arquivo foi gravado. Libere espaço no disco e tente de novo.</source>
        <translation>No hay espacio en disco para grabar el archivo &quot;%1&quot;; no se grabó ningún archivo. Libere espacio en el disco e intente de nuevo.</translation>
    </message>
    <message>
        <source>Sem permissão para gravar o arquivo &quot;%1&quot;; nenhum arquivo foi gravado. Escolha uma pasta em que você possa gravar.</source>
        <translation>Sin permiso para grabar el archivo &quot;%1&quot;; no se grabó ningún archivo. Elija una carpeta en la que pueda grabar.</translation>
    </message>
    <message>
        <source>A pasta do arquivo &quot;%1&quot; é somente leitura; nenhum arquivo foi gravado. Escolha outra pasta.</source>
        <translation>La carpeta del archivo &quot;%1&quot; es solo de lectura; no se grabó ningún archivo. Elija otra carpeta.</translation>
    </message>
    <message>
        <source>A pasta do arquivo &quot;%1&quot; não existe; nenhum arquivo foi gravado. Escolha uma pasta que exista.</source>
        <translation>La carpeta del archivo &quot;%1&quot; no existe; no se grabó ningún archivo. Elija una carpeta que exista.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; é uma pasta; nenhum arquivo foi gravado. Informe o nome de um arquivo.</source>
        <translation>&quot;%1&quot; es una carpeta; no se grabó ningún archivo. Informe el nombre de un archivo.</translation>
    </message>
    <message>
        <source>Erro de gravação no disco ao gravar o arquivo &quot;%1&quot;; nenhum arquivo foi gravado. Verifique o disco e tente de novo.</source>
        <translation>Error de escritura en el disco al grabar el archivo &quot;%1&quot;; no se grabó ningún archivo. Verifique el disco e intente de nuevo.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot; (%2); nenhum arquivo foi gravado.</source>
        <translation>No fue posible grabar el archivo &quot;%1&quot; (%2); no se grabó ningún archivo.</translation>
    </message>
</context>
<context>
    <name>norva::errors::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Não foi possível traduzir a mensagem de erro. Mensagem original:</source>
        <translation>No fue posible traducir el mensaje de error. Mensaje original:</translation>
    </message>
</context>
<context>
    <name>norva::errors::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Total:,0</source>
        <extracomment>The footer under the grid: the text, then &quot;,0&quot; where the count goes.</extracomment>
        <translation>Total:,0</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación Inconsistencias Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>NORVA - Sistemas Corporativos</source>
        <translation>NORVA - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 a %2</translation>
    </message>
</context>
<context>
    <name>norva::framework::LookupDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Nenhum registro encontrado.</source>
        <translation>Ningún registro encontrado.</translation>
    </message>
</context>
<context>
    <name>norva::framework::ReportPage</name>
    <message>
        <source>NORVA - Sistemas Corporativos</source>
        <translation>NORVA - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source> NORVA - Sistemas Corporativos</source>
        <translation> NORVA - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_DetailGrid2</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Graba e inserta un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Graba y cierra la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Este registro está aberto somente para visualização: nada foi gravado.</source>
        <translation>Este registro está abierto solo para visualización: no se grabó nada.</translation>
    </message>
    <message>
        <source>Você não tem permissão para incluir registros: nada foi gravado.</source>
        <translation>Usted no tiene permiso para incluir registros: no se grabó nada.</translation>
    </message>
    <message>
        <source>Você não tem permissão para alterar registros: nada foi gravado.</source>
        <translation>Usted no tiene permiso para modificar registros: no se grabó nada.</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_EntryGrid2</name>
    <message>
        <source>Listagem %1</source>
        <translation>Listado de %1</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Borra el registro actual</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de verificación</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <source>Limpar filtro</source>
        <translation>Limpiar filtro</translation>
    </message>
    <message>
        <source>Mostra de novo todos os registros</source>
        <translation>Muestra de nuevo todos los registros</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>%1 E %2</source>
        <translation>%1 Y %2</translation>
    </message>
    <message numerus="yes">
        <source>Filtro: %1 (%n registro(s))</source>
        <translation>
            <numerusform>Filtro: %1 (%n registro)</numerusform>
            <numerusform>Filtro: %1 (%n registros)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_FiltroGlobal</name>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Finalizado por</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Ordenación</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Campos disponibles</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Ordenar por</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <source>Igual</source>
        <translation>Igual</translation>
    </message>
    <message>
        <source>Abre Parênteses</source>
        <translation>Abre Paréntesis</translation>
    </message>
    <message>
        <source>Fecha Parênteses</source>
        <translation>Cierra Paréntesis</translation>
    </message>
    <message>
        <source>Diferente</source>
        <translation>Diferente</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>O</translation>
    </message>
    <message>
        <source>E</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Menor ou Igual</source>
        <translation>Menor o Igual</translation>
    </message>
    <message>
        <source>Menor</source>
        <translation>Menor</translation>
    </message>
    <message>
        <source>Maior ou Igual</source>
        <translation>Mayor o Igual</translation>
    </message>
    <message>
        <source>Maior</source>
        <translation>Mayor</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descendente</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Agrega &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Quita</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Valor igual a</source>
        <translation>Valor igual a</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Diferente de</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Menor que</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Mayor que</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Menor o igual a</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Mayor o igual a</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>¡Seleccione un campo disponible!</translation>
    </message>
    <message>
        <source>Nenhum campo foi selecionado !</source>
        <translation>¡Ningún campo fue seleccionado!</translation>
    </message>
    <message>
        <source>Data Inválida!
Estilo válido : DD/MM/AAAA</source>
        <translation>¡Fecha Inválida!
Estilo válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Valor Inicial</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>Valor Final</translation>
    </message>
    <message>
        <source>Erro no filtro!
Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.
%1</source>
        <translation>¡Error en el filtro!
Verifique que el CRITERIO DE SELECCIÓN no tenga errores.
%1</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_PesquisaGlobal</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para ejecutar la búsqueda</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para ejecutar la búsqueda</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Finalizado por</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para ejecutar la búsqueda</translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Informe una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot;.</translation>
    </message>
</context>
<context>
    <name>norva::framework::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>norva::framework::WordSearchLookup</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
</context>
<context>
    <name>norva::framework::WordSearchPanel</name>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finalizado</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>¡Seleccione un campo disponible!</translation>
    </message>
    <message>
        <source>Selecione um operador!</source>
        <translation>¡Seleccione un operador!</translation>
    </message>
</context>
<context>
    <name>norva::host::CommandLine</name>
    <message>
        <source>Argumento a mais para o comando %1: %2</source>
        <translation>Argumento de más para el comando %1: %2</translation>
    </message>
    <message>
        <source>A opção %1 não se aplica ao comando %2.</source>
        <translation>La opción %1 no se aplica al comando %2.</translation>
    </message>
    <message>
        <source>O banco de dados de demonstração já existe em %1</source>
        <translation>La base de datos de demostración ya existe en %1</translation>
    </message>
    <message>
        <source>Banco de dados de demonstração criado em %1</source>
        <translation>Base de datos de demostración creada en %1</translation>
    </message>
    <message>
        <source>Idioma: %1 (%2)</source>
        <translation>Idioma: %1 (%2)</translation>
    </message>
    <message>
        <source>Empresa: %1 - %2</source>
        <translation>Empresa: %1 - %2</translation>
    </message>
    <message>
        <source>Data/hora do servidor: %1</source>
        <translation>Fecha/hora del servidor: %1</translation>
    </message>
    <message>
        <source>Falta a opção %1.</source>
        <translation>Falta la opción %1.</translation>
    </message>
    <message>
        <source>Informe %1 com um número.</source>
        <translation>Informe %1 con un número.</translation>
    </message>
    <message>
        <source>Informe %1 com um número inteiro maior que zero.</source>
        <translation>Informe %1 con un número entero mayor que cero.</translation>
    </message>
    <message>
        <source>Informe o arquivo com --arquivo.</source>
        <translation>Informe el archivo con --arquivo.</translation>
    </message>
    <message numerus="yes">
        <source>Arquivo %1 gravado com %n cheque(s).</source>
        <translation>
            <numerusform>Archivo %1 grabado con %n cheque.</numerusform>
            <numerusform>Archivo %1 grabado con %n cheques.</numerusform>
        </translation>
    </message>
    <message>
        <source>Linha %1: recusada: %2</source>
        <translation>Línea %1: rechazada: %2</translation>
    </message>
    <message>
        <source>Linha %1: item %2, cheque %3, valor %4</source>
        <translation>Línea %1: ítem %2, cheque %3, valor %4</translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 não seria importado: %n linha(s) de cheque recusada(s) de %2. Nada foi gravado.</source>
        <translation>
            <numerusform>El archivo %1 no se importaría: %n línea de cheque rechazada de %2. No se grabó nada.</numerusform>
            <numerusform>El archivo %1 no se importaría: %n líneas de cheque rechazadas de %2. No se grabó nada.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 pode ser importado: %n cheque(s), total %2. Nada foi gravado.</source>
        <translation>
            <numerusform>El archivo %1 puede importarse: %n cheque, total %2. No se grabó nada.</numerusform>
            <numerusform>El archivo %1 puede importarse: %n cheques, total %2. No se grabó nada.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(ns) de retorno gravado(s) do arquivo %1 (retorno %2, total %3).</source>
        <translation>
            <numerusform>%n ítem de retorno grabado del archivo %1 (retorno %2, total %3).</numerusform>
            <numerusform>%n ítems de retorno grabados del archivo %1 (retorno %2, total %3).</numerusform>
        </translation>
    </message>
    <message>
        <source>Informe o arquivo PDF com --pdf.</source>
        <translation>Informe el archivo PDF con --pdf.</translation>
    </message>
    <message>
        <source>Listagem de tipos de baixa gravada em %1</source>
        <translation>Listado de tipos de baja grabado en %1</translation>
    </message>
    <message>
        <source>Informe um comando SQL, como argumento ou na entrada padrão.</source>
        <translation>Informe un comando SQL, como argumento o en la entrada estándar.</translation>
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
        <translation>Uso: norva-host [--db CARPETA | --server URI] [--lang pt|es|en] [--empresa N] [--user USUARIO] [COMANDO]
Sin comando, abre las ventanas del módulo. --server (o NORVA_SERVER en el entorno) usa una base de
datos en un servidor PostgreSQL, por la URI de libpq; la contraseña viene de ~/.pgpass.
Comandos:
  init   crea la base de datos de demostración en la carpeta
  info   muestra el idioma, la empresa actual y la fecha/hora del servidor
  remessa --lote ID --arquivo RUTA
         graba el archivo de remesa de custodia del lote (de la empresa actual) y registra el envío
  retorno --conta NUMERO_CUENTA --arquivo RUTA [--conferir]
         importa el archivo de retorno de custodia de la cuenta (empresa actual) y muestra lo
         grabado; --conferir solo lee el archivo y dice, línea por línea, qué encontró cada
         cheque o por qué sería rechazado, sin grabar nada (sale con 0 cuando el archivo
         se importaría, 1 cuando no)
  tipos-baixa --pdf RUTA
         graba en PDF el listado de todos los tipos de baja (el del botón Imprime de la ventana)
  sql [--csv] [--rollback] [--timeout SEGUNDOS] [--memoria MB] [COMANDO_SQL]
         ejecuta comandos SQL (el argumento, o la entrada estándar: cada uno termina
         con &quot;;&quot; al final de la línea, o un bloque con una línea &quot;/&quot;) en una transacción,
         grabada al final (--rollback la deshace); --csv muestra el resultado en CSV;
         Ctrl+C, --timeout (sin límite si se omite) y --memoria (1024 si se omite)
         interrumpen el comando y deshacen todo
</translation>
    </message>
    <message>
        <source>Falta o valor de %1</source>
        <translation>Falta el valor de %1</translation>
    </message>
    <message>
        <source>Idioma inválido: %1 (use pt, es ou en)</source>
        <translation>Idioma inválido: %1 (use pt, es o en)</translation>
    </message>
    <message>
        <source>Empresa inválida: %1</source>
        <translation>Empresa inválida: %1</translation>
    </message>
    <message>
        <source>Opção desconhecida: %1</source>
        <translation>Opción desconocida: %1</translation>
    </message>
    <message>
        <source>Comando desconhecido: %1</source>
        <translation>Comando desconocido: %1</translation>
    </message>
    <message>
        <source>Detalhe técnico: </source>
        <translation>Detalle técnico: </translation>
    </message>
</context>
<context>
    <name>norva::host::CustodyDialogs</name>
    <message>
        <source>Escolher o arquivo</source>
        <translation>Elegir el archivo</translation>
    </message>
    <message numerus="yes">
        <source>Retorno %1 gravado do arquivo %2: %n cheque(s), total %3.</source>
        <translation>
            <numerusform>Retorno %1 grabado del archivo %2: %n cheque, total %3.</numerusform>
            <numerusform>Retorno %1 grabado del archivo %2: %n cheques, total %3.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 pode ser importado: %n cheque(s), total %2. Nada foi gravado.</source>
        <translation>
            <numerusform>El archivo %1 puede importarse: %n cheque, total %2. No se grabó nada.</numerusform>
            <numerusform>El archivo %1 puede importarse: %n cheques, total %2. No se grabó nada.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 não seria importado: %n linha(s) recusada(s) de %2. Nada foi gravado.</source>
        <translation>
            <numerusform>El archivo %1 no se importaría: %n línea rechazada de %2. No se grabó nada.</numerusform>
            <numerusform>El archivo %1 no se importaría: %n líneas rechazadas de %2. No se grabó nada.</numerusform>
        </translation>
    </message>
    <message>
        <source>Remessa de Custódia de Cheques - Bradesco</source>
        <translation>Remesa de Custodia de Cheques - Bradesco</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Enviado em</source>
        <translation>Enviado el</translation>
    </message>
    <message>
        <source>Cheques</source>
        <translation>Cheques</translation>
    </message>
    <message>
        <source>Valor total</source>
        <translation>Valor total</translation>
    </message>
    <message>
        <source>&amp;Arquivo:</source>
        <translation>&amp;Archivo:</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Lotes de custódia da empresa atual:</source>
        <translation>Lotes de custodia de la empresa actual:</translation>
    </message>
    <message>
        <source>Nenhum lote de custódia da empresa atual: não há o que enviar.</source>
        <translation>Ningún lote de custodia de la empresa actual: no hay qué enviar.</translation>
    </message>
    <message numerus="yes">
        <source>Lote a enviar: %1 (%n cheque(s), total %2)</source>
        <translation>
            <numerusform>Lote a enviar: %1 (%n cheque, total %2)</numerusform>
            <numerusform>Lote a enviar: %1 (%n cheques, total %2)</numerusform>
        </translation>
    </message>
    <message>
        <source>O lote %1 já foi enviado em %2. Deseja enviá-lo de novo?</source>
        <translation>El lote %1 ya fue enviado el %2. ¿Desea enviarlo de nuevo?</translation>
    </message>
    <message>
        <source>O arquivo %1 já existe. Deseja substituí-lo?</source>
        <translation>El archivo %1 ya existe. ¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>Informe o arquivo de remessa.</source>
        <translation>Informe el archivo de remesa.</translation>
    </message>
    <message numerus="yes">
        <source>Arquivo %1 gravado com %n cheque(s).</source>
        <translation>
            <numerusform>Archivo %1 grabado con %n cheque.</numerusform>
            <numerusform>Archivo %1 grabado con %n cheques.</numerusform>
        </translation>
    </message>
    <message>
        <source>Retorno de Custódia de Cheques - Bradesco</source>
        <translation>Retorno de Custodia de Cheques - Bradesco</translation>
    </message>
    <message>
        <source>Conta corrente:</source>
        <translation>Cuenta corriente:</translation>
    </message>
    <message>
        <source>Arquivo de retorno:</source>
        <translation>Archivo de retorno:</translation>
    </message>
    <message>
        <source>&amp;Conferir</source>
        <translation>&amp;Verificar</translation>
    </message>
    <message>
        <source>Lê o arquivo e diz o que cada linha encontrou, sem gravar nada</source>
        <translation>Lee el archivo y dice qué encontró cada línea, sin grabar nada</translation>
    </message>
    <message>
        <source>&amp;Importar</source>
        <translation>&amp;Importar</translation>
    </message>
    <message>
        <source>Escolha o arquivo do banco com &quot;...&quot;</source>
        <translation>Elija el archivo del banco con &quot;...&quot;</translation>
    </message>
    <message>
        <source>%1 - %2 (%3, agência %4)</source>
        <translation>%1 - %2 (%3, agencia %4)</translation>
    </message>
    <message>
        <source>Nenhuma conta da empresa atual tem lotes de custódia: não há o que importar.</source>
        <translation>Ninguna cuenta de la empresa actual tiene lotes de custodia: no hay qué importar.</translation>
    </message>
    <message>
        <source>Informe o arquivo de retorno.</source>
        <translation>Informe el archivo de retorno.</translation>
    </message>
    <message>
        <source>O arquivo não seria importado. Nada foi gravado.</source>
        <translation>El archivo no se importaría. No se grabó nada.</translation>
    </message>
    <message>
        <source>Nada foi gravado.</source>
        <translation>No se grabó nada.</translation>
    </message>
</context>
<context>
    <name>norva::host::CustodyOperations</name>
    <message>
        <source>uma pasta</source>
        <translation>una carpeta</translation>
    </message>
    <message>
        <source>um FIFO</source>
        <translation>un FIFO</translation>
    </message>
    <message>
        <source>um dispositivo</source>
        <translation>un dispositivo</translation>
    </message>
    <message>
        <source>um soquete</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>um arquivo especial</source>
        <translation>un archivo especial</translation>
    </message>
    <message>
        <source>O arquivo de retorno %1 não é um arquivo comum, e sim %2; só um arquivo comum pode ser importado.</source>
        <translation>El archivo de retorno %1 no es un archivo común, sino %2; solo se puede importar un archivo común.</translation>
    </message>
    <message>
        <source>Informe o nome do arquivo.</source>
        <translation>Informe el nombre del archivo.</translation>
    </message>
    <message>
        <source>Conta corrente %1 não encontrada na empresa atual.</source>
        <translation>Cuenta corriente %1 no encontrada en la empresa actual.</translation>
    </message>
    <message>
        <source>Lote de custódia %1 não encontrado.</source>
        <translation>Lote de custodia %1 no encontrado.</translation>
    </message>
    <message>
        <source>O lote de custódia %1 é da empresa %2, não da empresa atual (%3); só os lotes da empresa atual podem ser enviados.</source>
        <translation>El lote de custodia %1 es de la empresa %2, no de la empresa actual (%3); solo se pueden enviar los lotes de la empresa actual.</translation>
    </message>
    <message>
        <source>O envio do lote %1 não foi registrado, e nenhum arquivo foi gravado: %2</source>
        <translation>El envío del lote %1 no se registró, y no se grabó ningún archivo: %2</translation>
    </message>
</context>
<context>
    <name>norva::host::FailureText</name>
    <message>
        <source>Não foi possível abrir o arquivo do banco de dados. Verifique se a pasta existe e se você tem permissão de acesso a ela.</source>
        <translation>No fue posible abrir el archivo de la base de datos. Verifique que la carpeta exista y que tenga permiso de acceso a ella.</translation>
    </message>
    <message>
        <source>O arquivo do banco de dados está danificado. Restaure uma cópia de segurança; nada foi gravado.</source>
        <translation>El archivo de la base de datos está dañado. Restaure una copia de seguridad; no se grabó nada.</translation>
    </message>
    <message>
        <source>O banco de dados está disponível somente para leitura. A alteração não foi gravada; peça permissão de gravação na pasta do banco de dados.</source>
        <translation>La base de datos está disponible solo para lectura. El cambio no se grabó; pida permiso de escritura en la carpeta de la base de datos.</translation>
    </message>
    <message>
        <source>Não há espaço em disco para gravar os dados. Nada foi gravado; libere espaço no disco e tente de novo.</source>
        <translation>No hay espacio en disco para grabar los datos. No se grabó nada; libere espacio en el disco e intente de nuevo.</translation>
    </message>
    <message>
        <source>Erro de leitura ou gravação no disco do banco de dados. Nada foi gravado; verifique o disco e tente de novo.</source>
        <translation>Error de lectura o escritura en el disco de la base de datos. No se grabó nada; verifique el disco e intente de nuevo.</translation>
    </message>
    <message>
        <source>Não há memória suficiente para concluir a operação. Nada foi gravado; restrinja o comando (menos linhas ou colunas) e tente de novo.</source>
        <translation>No hay memoria suficiente para concluir la operación. No se grabó nada; restrinja el comando (menos filas o columnas) e intente de nuevo.</translation>
    </message>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Error desconocido.</translation>
    </message>
</context>
<context>
    <name>norva::host::FileChooser</name>
    <message>
        <source>Arquivo de remessa</source>
        <translation>Archivo de remesa</translation>
    </message>
    <message>
        <source>Arquivo de retorno</source>
        <translation>Archivo de retorno</translation>
    </message>
    <message>
        <source>Todos os arquivos (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Remessa (*.REM *.rem)</source>
        <translation>Remesa (*.REM *.rem)</translation>
    </message>
    <message>
        <source>Retorno (*.RET *.ret)</source>
        <translation>Retorno (*.RET *.ret)</translation>
    </message>
</context>
<context>
    <name>norva::host::HostSession</name>
    <message>
        <source>O módulo não exporta %1</source>
        <translation>El módulo no exporta %1</translation>
    </message>
    <message>
        <source>O valor de %1 não pode conter quebras de linha nem outros caracteres de controle.</source>
        <translation>El valor de %1 no puede contener saltos de línea ni otros caracteres de control.</translation>
    </message>
    <message>
        <source>Não há banco de dados em %1; crie um com init</source>
        <translation>No hay base de datos en %1; cree una con init</translation>
    </message>
    <message>
        <source>Não foi possível carregar o módulo: %1</source>
        <translation>No fue posible cargar el módulo: %1</translation>
    </message>
</context>
<context>
    <name>norva::host::Main</name>
    <message>
        <source>norva-host: as janelas precisam de uma tela, e %1.
Sem tela funcionam os comandos init, info, remessa, retorno, tipos-baixa e sql; norva-host --help mostra como usá-los.</source>
        <translation>norva-host: las ventanas necesitan una pantalla, y %1.
Sin pantalla funcionan los comandos init, info, remessa, retorno, tipos-baixa y sql; norva-host --help muestra cómo usarlos.</translation>
    </message>
    <message>
        <source>nenhuma foi encontrada (DISPLAY e WAYLAND_DISPLAY não estão definidas)</source>
        <translation>no se encontró ninguna (DISPLAY y WAYLAND_DISPLAY no están definidas)</translation>
    </message>
    <message>
        <source>a tela indicada não pôde ser aberta</source>
        <translation>la pantalla indicada no pudo abrirse</translation>
    </message>
</context>
<context>
    <name>norva::host::MainWindow</name>
    <message>
        <source>NORVA - Sistemas Corporativos</source>
        <translation>NORVA - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>&amp;Financeiro</source>
        <translation>&amp;Financiero</translation>
    </message>
    <message>
        <source>Financeiro</source>
        <translation>Financiero</translation>
    </message>
    <message>
        <source>não disponível nesta versão do módulo</source>
        <translation>no disponible en esta versión del módulo</translation>
    </message>
    <message>
        <source>o módulo não foi carregado</source>
        <translation>el módulo no fue cargado</translation>
    </message>
    <message>
        <source>&amp;Tipos de Baixa</source>
        <translation>&amp;Tipos de Baja</translation>
    </message>
    <message>
        <source>Tipos de Baixa (&amp;janela livre)</source>
        <translation>Tipos de Baja (&amp;ventana libre)</translation>
    </message>
    <message>
        <source>&amp;Remessa de Custódia de Cheques</source>
        <translation>&amp;Remesa de Custodia de Cheques</translation>
    </message>
    <message>
        <source>R&amp;etorno de Custódia de Cheques</source>
        <translation>R&amp;etorno de Custodia de Cheques</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Banco de dados: %1   Usuário: %2</source>
        <translation>Base de datos: %1   Usuario: %2</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Módulo Financeiro&lt;/h2&gt;&lt;p&gt;Tipos de baixa e custódia de cheques (Bradesco).&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Módulo Financiero&lt;/h2&gt;&lt;p&gt;Tipos de baja y custodia de cheques (Bradesco).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Idioma:</source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <source>Data/hora do servidor:</source>
        <translation>Fecha/hora del servidor:</translation>
    </message>
    <message>
        <source>Sessão:</source>
        <translation>Sesión:</translation>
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
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>norva::host::ReturnReportModel</name>
    <message>
        <source>Recusada: %1</source>
        <translation>Rechazada: %1</translation>
    </message>
    <message>
        <source>Seria gravada</source>
        <translation>Se grabaría</translation>
    </message>
    <message>
        <source>Gravada</source>
        <translation>Grabada</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Item da custódia</source>
        <translation>Ítem de custodia</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
</context>
<context>
    <name>norva::host::SessionSummary</name>
    <message>
        <source>Espanhol</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Inglês</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Português</source>
        <translation>Portugués</translation>
    </message>
</context>
<context>
    <name>norva::host::SqlConsole</name>
    <message>
        <source>Execução interrompida pelo usuário (Ctrl+C); nada foi gravado.</source>
        <translation>Ejecución interrumpida por el usuario (Ctrl+C); no se grabó nada.</translation>
    </message>
    <message>
        <source>O comando passou do tempo limite de %1 s (--timeout) e foi interrompido; nada foi gravado.</source>
        <translation>El comando pasó del tiempo límite de %1 s (--timeout) y fue interrumpido; no se grabó nada.</translation>
    </message>
    <message>
        <source>O comando passou do limite de memória de %1 MB (--memoria) e foi interrompido; nada foi gravado. Restrinja o comando (menos linhas) ou aumente o limite.</source>
        <translation>El comando pasó del límite de memoria de %1 MB (--memoria) y fue interrumpido; no se grabó nada. Restrinja el comando (menos filas) o aumente el límite.</translation>
    </message>
    <message>
        <source>Comando executado.</source>
        <translation>Comando ejecutado.</translation>
    </message>
    <message numerus="yes">
        <source>(%n linha(s))</source>
        <translation>
            <numerusform>(%n fila)</numerusform>
            <numerusform>(%n filas)</numerusform>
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
        <translation>Atención: %1</translation>
    </message>
    <message>
        <source>%1 (respondido: Não)</source>
        <translation>%1 (respondido: No)</translation>
    </message>
    <message>
        <source>%1 (cancelado)</source>
        <translation>%1 (cancelado)</translation>
    </message>
</context>
<context>
    <name>norva::host::TerminalProgress</name>
    <message>
        <source>%1: cancelado pelo usuário.</source>
        <translation>%1: cancelado por el usuario.</translation>
    </message>
</context>
<context>
    <name>norva::host::WriteOffListing</name>
    <message>
        <source>A janela &quot;%1&quot; foi aberta em vez da visualização da listagem.</source>
        <translation>Se abrió la ventana &quot;%1&quot; en lugar de la vista previa del listado.</translation>
    </message>
    <message>
        <source>O módulo não foi carregado.</source>
        <translation>El módulo no fue cargado.</translation>
    </message>
    <message>
        <source>A janela de tipos de baixa não foi aberta.</source>
        <translation>La ventana de tipos de baja no fue abierta.</translation>
    </message>
    <message>
        <source>A janela de tipos de baixa não oferece a impressão.</source>
        <translation>La ventana de tipos de baja no ofrece la impresión.</translation>
    </message>
    <message>
        <source>A listagem de tipos de baixa não foi gerada.</source>
        <translation>El listado de tipos de baja no fue generado.</translation>
    </message>
    <message>
        <source>A listagem não foi gravada em %1.</source>
        <translation>El listado no fue grabado en %1.</translation>
    </message>
</context>
<context>
    <name>norva::module::Module</name>
    <message>
        <source>O módulo financeiro já foi finalizado (LibExit).</source>
        <translation>El módulo financiero ya fue finalizado (LibExit).</translation>
    </message>
    <message>
        <source>O módulo financeiro não tem janelas: não foi iniciado numa aplicação gráfica.</source>
        <translation>El módulo financiero no tiene ventanas: no se inició en una aplicación gráfica.</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la de la computadora local.</translation>
    </message>
</context>
<context>
    <name>norva::report::Output</name>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;.</source>
        <translation>No fue posible grabar el archivo &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>norva::report::PreviewWindow</name>
    <message>
        <source>Salvar como PDF</source>
        <translation>Guardar como PDF</translation>
    </message>
    <message>
        <source>Arquivo PDF (*.pdf)</source>
        <translation>Archivo PDF (*.pdf)</translation>
    </message>
    <message>
        <source>relatorio</source>
        <translation>informe</translation>
    </message>
    <message>
        <source>Visualização de impressão</source>
        <translation>Vista previa de impresión</translation>
    </message>
    <message>
        <source>Salvar PDF</source>
        <translation>Guardar PDF</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>norva::report::Renderer</name>
    <message>
        <source>O dispositivo de impressão não aceita a página do relatório.</source>
        <translation>El dispositivo de impresión no acepta la página del informe.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>No fue posible iniciar la impresión.</translation>
    </message>
    <message>
        <source>Não foi possível concluir a impressão.</source>
        <translation>No fue posible concluir la impresión.</translation>
    </message>
</context>
<context>
    <name>norva::report::SystemPrinter</name>
    <message>
        <source>Nenhuma impressora está instalada neste computador.</source>
        <translation>Ninguna impresora está instalada en esta computadora.</translation>
    </message>
</context>
<context>
    <name>norva::session::DatabaseRoutines</name>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
</context>
<context>
    <name>norva::ui::DBEdit</name>
    <message>
        <source>&apos;%1&apos; não é um número válido.</source>
        <translation>&apos;%1&apos; no es un número válido.</translation>
    </message>
</context>
<context>
    <name>norva::ui::ExceptionRoute</name>
    <message>
        <source>Erro desconhecido</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>norva::writeoff::DependentLists</name>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Deseja excluir o registro?</source>
        <translation>¿Desea borrar el registro?</translation>
    </message>
</context>
<context>
    <name>norva::writeoff::Lookups</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
</context>
<context>
    <name>norva::writeoff::Rules</name>
    <message>
        <source>Histórico Bancário não permitido! </source>
        <translation>¡Histórico Bancario no permitido! </translation>
    </message>
    <message>
        <source>ATENÇÃO! O Histórico Bancário deve ser do Tipo Demosntrativo. Por favor verifique. </source>
        <translation>¡ATENCIÓN! El Histórico Bancario debe ser del Tipo Demostrativo. Por favor verifique. </translation>
    </message>
    <message>
        <source>ATENÇÃO! Esta Empresa já possui Conta Corrente Default neste Tipo de Baixa. Por favor verifique. </source>
        <translation>¡ATENCIÓN! Esta Empresa ya tiene Cuenta Corriente Predeterminada en este Tipo de Baja. Por favor verifique. </translation>
    </message>
    <message>
        <source>A Descrição não pode estar vazia, por favor preencha o campo!</source>
        <translation>¡La Descripción no puede estar vacía, por favor complete el campo!</translation>
    </message>
    <message>
        <source>Este Código de Baixa não pode ser alterado porque refere-se ao tipo de baixa de devolução integral! </source>
        <translation>¡Este Código de Baja no puede modificarse porque se refiere al tipo de baja de devolución integral! </translation>
    </message>
    <message>
        <source>Está marcado para Gerar Débito Conta Corrente(Entidade) mas o tipo de baixa é diferente do permitido Banco </source>
        <translation>Está marcado para Generar Débito en Cuenta Corriente (Entidad) pero el tipo de baja es diferente del permitido Banco </translation>
    </message>
    <message>
        <source>Informe a Espécie de Débito na aba &quot;Configurações&quot; em &quot;Títulos a Pagar&quot;</source>
        <translation>Informe la Especie de Débito en la pestaña &quot;Configuraciones&quot; en &quot;Títulos a Pagar&quot;</translation>
    </message>
    <message>
        <source>Por favor selecione apenas uma Operação &quot;Pagar ou Receber&quot; na aba &quot;Configurações&quot;.</source>
        <translation>Por favor seleccione solo una Operación &quot;Pagar o Cobrar&quot; en la pestaña &quot;Configuraciones&quot;.</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Tipo de Baixa &quot;Compensação de Adiantamentos&quot; deve ser 
configurado somente para Operação de Contas a Pagar. Por favor verifique.</source>
        <translation>¡ATENCIÓN! El Tipo de Baja &quot;Compensación de Anticipos&quot; debe ser 
configurado solamente para Operación de Cuentas a Pagar. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Tipo de Baixa &quot;Compensação com Comprovante de Retenção&quot; deve ser 
configurado somente para Operação de Contas a Receber. Por favor verifique.</source>
        <translation>¡ATENCIÓN! El Tipo de Baja &quot;Compensación con Comprobante de Retención&quot; debe ser 
configurado solamente para Operación de Cuentas a Cobrar. Por favor verifique.</translation>
    </message>
</context>
<context>
    <name>norva::writeoff::TF_Tipo_Baixa</name>
    <message>
        <source>Tipos Baixa</source>
        <translation>Tipos de Baja</translation>
    </message>
    <message>
        <source>Tipo Baixa</source>
        <translation>Tipo de Baja</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
</context>
<context>
    <name>norva::writeoff::TF_Tipo_Baixa_Detalhe</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Detalhes Tipo Baixa</source>
        <translation>Detalles Tipo de Baja</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Configurações</source>
        <translation>Configuraciones</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Contas a Pagar</source>
        <translation>Cuentas a Pagar</translation>
    </message>
    <message>
        <source>Contas a Receber</source>
        <translation>Cuentas a Cobrar</translation>
    </message>
    <message>
        <source>Títulos a Pagar</source>
        <translation>Títulos a Pagar</translation>
    </message>
    <message>
        <source>Imprime Cheque Avulso</source>
        <translation>Imprime Cheque Suelto</translation>
    </message>
    <message>
        <source>Informar Número Recibo</source>
        <translation>Informar Número de Recibo</translation>
    </message>
    <message>
        <source>Gerar Débito Conta Corrente Entidade (Cliente) </source>
        <translation>Generar Débito en Cuenta Corriente de la Entidad (Cliente) </translation>
    </message>
    <message>
        <source>Espécie Débito</source>
        <translation>Especie Débito</translation>
    </message>
    <message>
        <source>Pesquisa a espécie de débito (F3)</source>
        <translation>Busca la especie de débito (F3)</translation>
    </message>
    <message>
        <source>Liquidação Cheques</source>
        <translation>Liquidación Cheques</translation>
    </message>
    <message>
        <source>Calcular Juros</source>
        <translation>Calcular Intereses</translation>
    </message>
    <message>
        <source>Altera Empresa Cheque</source>
        <translation>Modifica Empresa del Cheque</translation>
    </message>
    <message>
        <source>Depósito</source>
        <translation>Depósito</translation>
    </message>
    <message>
        <source>Exibir Alerta Adiantamento</source>
        <translation>Mostrar Alerta de Anticipo</translation>
    </message>
    <message>
        <source>Atualizar Conta Corrente Cooperado</source>
        <translation>Actualizar Cuenta Corriente del Cooperado</translation>
    </message>
    <message>
        <source>Recebimento de Grãos</source>
        <translation>Recepción de Granos</translation>
    </message>
    <message>
        <source>Gerar Estorno Comissão</source>
        <translation>Generar Reversión de Comisión</translation>
    </message>
    <message>
        <source>Não é possivel selecionar a Espécie %1 diferente da Operacao Permitida %2</source>
        <translation>No es posible seleccionar la Especie %1 diferente de la Operación Permitida %2</translation>
    </message>
    <message>
        <source>Espécie de Débito não localizado ou não cadastrado!</source>
        <translation>¡Especie de Débito no localizada o no registrada!</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Usuários</source>
        <translation>Usuarios</translation>
    </message>
    <message>
        <source>Utiliza Permissão Usuário</source>
        <translation>Utiliza Permiso de Usuario</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Añade</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Borra</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Utiliza restrição de conta corrente</source>
        <translation>Utiliza restricción de cuenta corriente</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Descrição Agência</source>
        <translation>Descripción Agencia</translation>
    </message>
    <message>
        <source>Nome Banco</source>
        <translation>Nombre Banco</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Conta Corrente Default por Empresa</source>
        <translation>Cuenta Corriente Predeterminada por Empresa</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Espécies Cobrança</source>
        <translation>Especies de Cobranza</translation>
    </message>
    <message>
        <source> Não Permitidas </source>
        <translation> No Permitidas </translation>
    </message>
</context>
<context>
    <name>norva::writeoff::TF_Tipo_Baixa_Detalhe_Conta_Default</name>
    <message>
        <source>Tipo Baixa Detalhe Conta Corrente Default</source>
        <translation>Tipo de Baja Detalle Cuenta Corriente Predeterminada</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Pesquisa Empresa (F3)</source>
        <translation>Busca Empresa (F3)</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Pesquisa Conta Corrente (F3)</source>
        <translation>Busca Cuenta Corriente (F3)</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Pesquisa Histórico Bancário (F3)</source>
        <translation>Busca Histórico Bancario (F3)</translation>
    </message>
    <message>
        <source>Permite alteração</source>
        <translation>Permite modificación</translation>
    </message>
</context>
<context>
    <name>norva::writeoff::TypeCodes</name>
    <message>
        <source>Cheque Pré-Datado</source>
        <translation>Cheque Posfechado</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Cancelamento</source>
        <translation>Cancelación</translation>
    </message>
    <message>
        <source>A Vista</source>
        <translation>Al Contado</translation>
    </message>
    <message>
        <source>Desconto Folha</source>
        <translation>Descuento en Nómina</translation>
    </message>
    <message>
        <source>Conversão</source>
        <translation>Conversión</translation>
    </message>
    <message>
        <source>Nota Promissória</source>
        <translation>Pagaré</translation>
    </message>
    <message>
        <source>Compensação de Adiantamentos</source>
        <translation>Compensación de Anticipos</translation>
    </message>
    <message>
        <source>Compensação com Comprovante de Retenção</source>
        <translation>Compensación con Comprobante de Retención</translation>
    </message>
    <message>
        <source>Compensação de Cheque de Terceiro</source>
        <translation>Compensación de Cheque de Terceros</translation>
    </message>
    <message>
        <source>Compensação Financeira (Encontro de Contas)</source>
        <translation>Compensación Financiera (Cruce de Cuentas)</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Gera Estorno Comissão</source>
        <translation>Genera Reversión de Comisión</translation>
    </message>
    <message>
        <source>Transfere Comissão para o Título Destino</source>
        <translation>Transfiere la Comisión al Título de Destino</translation>
    </message>
</context>
</TS>
