-- Translations of raw error texts into messages for the user, in the
-- three languages of the suite (MENSAGEM Portuguese, MENSAGEM_ES Spanish,
-- MENSAGEM_EN English). PKG_ERRO.MENSAGEM_ERRO takes the first row, by
-- SEQUENCIA, whose PADRAO (a case-sensitive LIKE pattern) matches the raw
-- text, and the message of the session's language. When EXTRACAO (a regular
-- expression) matches, its groups replace %1, %2, ... in the message,
-- otherwise %1 becomes the first line of the raw text.
-- The data layer's lost update, whose first line is Portuguese, comes in
-- every language; then application errors: their own text is already meant
-- for the user.

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (9, 'ORA-20002: O registro foi alterado ou excluído por outro usuário.%', NULL,
  'O registro foi alterado ou excluído por outro usuário. Nada foi gravado; abra os dados de novo e refaça a alteração.',
  'El registro fue modificado o eliminado por otro usuario. No se grabó nada; abra los datos de nuevo y rehaga el cambio.',
  'The record was changed or deleted by another user. Nothing was saved; open the data again and redo the change.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (10, '%ORA-20___: %', 'ORA-20\d\d\d: ([^\n]*)',
  '%1',
  '%1',
  '%1');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (20, '%UNIQUE constraint failed%', 'UNIQUE constraint failed: ([^\n]*)',
  'Registro duplicado: já existe um registro com o mesmo valor em %1.',
  'Registro duplicado: ya existe un registro con el mismo valor en %1.',
  'Duplicate record: a record with the same value in %1 already exists.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (21, '%ORA-00001%', 'constraint \(([^)]*)\)',
  'Registro duplicado: já existe um registro com o mesmo valor em %1.',
  'Registro duplicado: ya existe un registro con el mismo valor en %1.',
  'Duplicate record: a record with the same value in %1 already exists.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (30, '%FOREIGN KEY constraint failed%', NULL,
  'Operação não permitida: o registro faz referência a um registro que não existe, ou ainda há registros que dependem dele. Verifique os registros relacionados.',
  'Operación no permitida: el registro hace referencia a un registro que no existe, o aún hay registros que dependen de él. Verifique los registros relacionados.',
  'Operation not allowed: the record refers to a record that does not exist, or other records still depend on it. Check the related records.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (31, '%ORA-02291%', NULL,
  'Operação não permitida: o registro faz referência a um registro que não existe. Verifique os dados informados.',
  'Operación no permitida: el registro hace referencia a un registro que no existe. Verifique los datos informados.',
  'Operation not allowed: the record refers to a record that does not exist. Check the data entered.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (32, '%ORA-02292%', NULL,
  'Operação não permitida: o registro não pode ser excluído porque ainda há registros que dependem dele.',
  'Operación no permitida: el registro no se puede eliminar porque aún hay registros que dependen de él.',
  'Operation not allowed: the record cannot be deleted because other records still depend on it.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (40, '%NOT NULL constraint failed%', 'NOT NULL constraint failed: ([^\n]*)',
  'Campo obrigatório não informado: %1.',
  'Campo obligatorio no informado: %1.',
  'Required field not filled in: %1.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (41, '%ORA-01400%', 'into \(([^)]*)\)',
  'Campo obrigatório não informado: %1.',
  'Campo obligatorio no informado: %1.',
  'Required field not filled in: %1.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (50, '%CHECK constraint failed%', 'CHECK constraint failed: ([^\n]*)',
  'Valor inválido: a regra %1 não foi respeitada.',
  'Valor inválido: no se respetó la regla %1.',
  'Invalid value: the rule %1 was not respected.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (60, '%no such table%', 'no such table: ([^\n]*)',
  'Tabela ou visão inexistente: %1. Verifique o nome da tabela no comando.',
  'Tabla o vista inexistente: %1. Verifique el nombre de la tabla en el comando.',
  'Table or view does not exist: %1. Check the table name in the statement.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (59, '%ORA-00942: table or view does not exist: %', 'does not exist: ([^\n]*)',
  'Tabela ou visão inexistente: %1. Verifique o nome da tabela no comando.',
  'Tabla o vista inexistente: %1. Verifique el nombre de la tabla en el comando.',
  'Table or view does not exist: %1. Check the table name in the statement.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (61, '%ORA-00942%', NULL,
  'Tabela ou visão inexistente. Verifique o nome da tabela no comando.',
  'Tabla o vista inexistente. Verifique el nombre de la tabla en el comando.',
  'Table or view does not exist. Check the table name in the statement.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (62, '%no such column%', 'no such column: ([^\n]*)',
  'Coluna inexistente: %1. Verifique o nome da coluna no comando.',
  'Columna inexistente: %1. Verifique el nombre de la columna en el comando.',
  'Column does not exist: %1. Check the column name in the statement.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (63, '%no such function%', 'no such function: ([^\n]*)',
  'Função ou rotina inexistente: %1.',
  'Función o rutina inexistente: %1.',
  'Function or routine does not exist: %1.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (69, '%O banco de dados está em uso por outro processo%', 'esperar (\d+) s',
  'O banco de dados está em uso por outro processo, que está gravando nele; após esperar %1 s, ele ainda não o liberou. Tente de novo quando ele terminar.',
  'La base de datos está en uso por otro proceso, que está grabando en ella; tras esperar %1 s, aún no la liberó. Intente de nuevo cuando termine.',
  'The database is in use by another process that is writing to it; after waiting %1 s it has still not released it. Try again when it has finished.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (70, '%database is locked%', NULL,
  'O banco de dados está ocupado por outra sessão. Aguarde alguns instantes e tente novamente.',
  'La base de datos está ocupada por otra sesión. Espere unos instantes e intente de nuevo.',
  'The database is busy with another session. Wait a moment and try again.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (71, '%database table is locked%', NULL,
  'O banco de dados está ocupado por outra sessão. Aguarde alguns instantes e tente novamente.',
  'La base de datos está ocupada por otra sesión. Espere unos instantes e intente de nuevo.',
  'The database is busy with another session. Wait a moment and try again.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (72, '%readonly database%', NULL,
  'O banco de dados está disponível somente para leitura. A alteração não foi gravada; peça permissão de gravação na pasta do banco de dados.',
  'La base de datos está disponible solo para lectura. El cambio no se grabó; pida permiso de escritura en la carpeta de la base de datos.',
  'The database is available for reading only. The change was not saved; ask for write permission on the database folder.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (73, '%database or disk is full%', NULL,
  'Não há espaço em disco para gravar os dados. Nada foi gravado; libere espaço no disco e tente de novo.',
  'No hay espacio en disco para grabar los datos. No se grabó nada; libere espacio en el disco e intente de nuevo.',
  'There is no disk space left to save the data. Nothing was saved; free some disk space and try again.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (74, '%disk I/O error%', NULL,
  'Erro de leitura ou gravação no disco do banco de dados. Nada foi gravado; verifique o disco e tente de novo.',
  'Error de lectura o escritura en el disco de la base de datos. No se grabó nada; verifique el disco e intente de nuevo.',
  'Read or write error on the database disk. Nothing was saved; check the disk and try again.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (75, '%unable to open database file%', NULL,
  'Não foi possível abrir o arquivo do banco de dados. Verifique se a pasta existe e se você tem permissão de acesso a ela.',
  'No fue posible abrir el archivo de la base de datos. Verifique que la carpeta exista y que tenga permiso de acceso a ella.',
  'The database file could not be opened. Check that the folder exists and that you may access it.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (76, '%database disk image is malformed%', NULL,
  'O arquivo do banco de dados está danificado. Restaure uma cópia de segurança; nada foi gravado.',
  'El archivo de la base de datos está dañado. Restaure una copia de seguridad; no se grabó nada.',
  'The database file is damaged. Restore a backup copy; nothing was saved.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (77, '%file is not a database%', NULL,
  'O arquivo do banco de dados não é um banco de dados válido. Restaure uma cópia de segurança.',
  'El archivo de la base de datos no es una base de datos válida. Restaure una copia de seguridad.',
  'The database file is not a valid database. Restore a backup copy.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (78, '%out of memory%', NULL,
  'Não há memória suficiente para concluir a operação. Nada foi gravado; restrinja o comando (menos linhas ou colunas) e tente de novo.',
  'No hay memoria suficiente para concluir la operación. No se grabó nada; restrinja el comando (menos filas o columnas) e intente de nuevo.',
  'There is not enough memory to finish the operation. Nothing was saved; narrow the statement (fewer rows or columns) and try again.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (79, '%bad_alloc%', NULL,
  'Não há memória suficiente para concluir a operação. Nada foi gravado; restrinja o comando (menos linhas ou colunas) e tente de novo.',
  'No hay memoria suficiente para concluir la operación. No se grabó nada; restrinja el comando (menos filas o columnas) e intente de nuevo.',
  'There is not enough memory to finish the operation. Nothing was saved; narrow the statement (fewer rows or columns) and try again.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (80, '%ORA-01979%', 'role ''([^'']*)''',
  'Senha ausente ou inválida para o papel %1.',
  'Contraseña ausente o inválida para el rol %1.',
  'Missing or invalid password for the role %1.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (81, '%ORA-01924%', 'role ''([^'']*)''',
  'O papel %1 não foi concedido ao usuário ou não existe.',
  'El rol %1 no fue concedido al usuario o no existe.',
  'The role %1 was not granted to the user or does not exist.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (82, '%ORA-01919%', 'role ''([^'']*)''',
  'O papel %1 não existe.',
  'El rol %1 no existe.',
  'The role %1 does not exist.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (85, '%ORA-01031%transaction control%', 'control \(([^)]*)\)',
  'O comando %1 não é permitido: a transação é controlada pelo programa. No console SQL, use --rollback para desfazer tudo.',
  'El comando %1 no está permitido: la transacción la controla el programa. En la consola SQL, use --rollback para deshacer todo.',
  'The statement %1 is not allowed: the program controls the transaction. In the SQL console, use --rollback to undo everything.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (86, '%ORA-01031%reaches files%', 'privileges: ([^\n]*) reaches files',
  'O comando %1 não é permitido: ele lê ou grava arquivos fora do banco de dados.',
  'El comando %1 no está permitido: lee o graba archivos fuera de la base de datos.',
  'The statement %1 is not allowed: it reads or writes files outside the database.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (87, '%ORA-01031%engine''s internals%', 'privileges: ([^\n]*) reaches the engine',
  'O comando %1 não é permitido: ele mexe no funcionamento interno do banco de dados.',
  'El comando %1 no está permitido: actúa sobre el funcionamiento interno de la base de datos.',
  'The statement %1 is not allowed: it reaches the internals of the database engine.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (88, '%O arquivo de sequências%', 'sequências ([^\n]*) não é o deste',
  'O arquivo de sequências %1 não é o deste banco de dados: foi apagado ou trocado, e as sequências dariam de novo números já usados. Restaure o arquivo original; nada foi gravado.',
  'El archivo de secuencias %1 no es el de esta base de datos: fue borrado o cambiado, y las secuencias darían de nuevo números ya usados. Restaure el archivo original; no se grabó nada.',
  'The sequence file %1 is not the one of this database: it was deleted or replaced, and the sequences would hand out numbers already used. Restore the original file; nothing was saved.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (90, '%syntax error%', 'near "([^"]*)"',
  'Erro de sintaxe no comando SQL, próximo de "%1". Corrija o comando e tente de novo.',
  'Error de sintaxis en el comando SQL, cerca de "%1". Corrija el comando e intente de nuevo.',
  'Syntax error in the SQL statement, near "%1". Correct the statement and try again.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (89, '%incomplete input%', NULL,
  'O comando SQL está incompleto. Corrija o comando e tente de novo.',
  'El comando SQL está incompleto. Corrija el comando e intente de nuevo.',
  'The SQL statement is incomplete. Correct the statement and try again.');

-- Values that do not fit the column's declared type, and queries Oracle
-- refuses.
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (91, '%ORA-12899%', 'column (?:"[^"]*"\.)*"([^"]*)" \(actual: (\d+), maximum: (\d+)\)',
  'O valor informado para %1 tem %2 caracteres; o máximo é %3.',
  'El valor informado para %1 tiene %2 caracteres; el máximo es %3.',
  'The value entered for %1 has %2 characters; the maximum is %3.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (92, '%ORA-01438%(precision: %', 'column (?:"[^"]*"\.)*"([^"]*)" \(precision: (\d+), scale: (\d+)\)',
  'O valor informado para %1 é grande demais: a coluna aceita %2 dígitos, %3 deles após a vírgula.',
  'El valor informado para %1 es demasiado grande: la columna acepta %2 dígitos, %3 de ellos tras la coma.',
  'The value entered for %1 is too large: the column takes %2 digits, %3 of them after the decimal point.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (93, '%ORA-01438%', NULL,
  'O valor informado é grande demais para a precisão da coluna.',
  'El valor informado es demasiado grande para la precisión de la columna.',
  'The value entered is too large for the precision of the column.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (94, '%ORA-01427%', NULL,
  'A subconsulta deveria retornar uma única linha, mas retornou mais de uma.',
  'La subconsulta debería devolver una sola fila, pero devolvió más de una.',
  'The subquery should return a single row but returned more than one.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (95, '%ORA-00937%', NULL,
  'A consulta mistura totais com colunas que não estão agrupadas: inclua as colunas no GROUP BY.',
  'La consulta mezcla totales con columnas que no están agrupadas: incluya las columnas en el GROUP BY.',
  'The query mixes totals with columns that are not grouped: add the columns to the GROUP BY.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (96, '%ORA-00979%', NULL,
  'A consulta usa uma expressão que não está no GROUP BY.',
  'La consulta usa una expresión que no está en el GROUP BY.',
  'The query uses an expression that is not in the GROUP BY.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (97, '%ORA-01790%', NULL,
  'As consultas unidas têm colunas de tipos diferentes na mesma posição.',
  'Las consultas unidas tienen columnas de tipos distintos en la misma posición.',
  'The united queries have columns of different types in the same position.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (98, '%ORA-01481%', NULL,
  'Formato de número inválido.',
  'Formato de número inválido.',
  'Invalid number format.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (99, '%ORA-12705%', NULL,
  'Configuração de idioma ou território inválida.',
  'Configuración de idioma o territorio inválida.',
  'Invalid language or territory setting.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (100, '%ORA-03001%', 'unimplemented feature: ([^\n]*)',
  'Recurso do SQL não suportado: %1.',
  'Recurso de SQL no soportado: %1.',
  'SQL feature not supported: %1.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (101, '%ORA-01476%', NULL,
  'Divisão por zero.',
  'División por cero.',
  'Division by zero.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (102, '%ORA-01722%', NULL,
  'Número inválido: um texto foi usado onde se esperava um número.',
  'Número inválido: se usó un texto donde se esperaba un número.',
  'Invalid number: a text was used where a number was expected.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (103, '%ORA-01426%', NULL,
  'Estouro numérico: o resultado excede o maior número permitido.',
  'Desbordamiento numérico: el resultado excede el mayor número permitido.',
  'Numeric overflow: the result exceeds the largest number allowed.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (104, '%ORA-01428%', 'argument ''([^'']*)''',
  'Argumento fora do intervalo permitido: %1.',
  'Argumento fuera del intervalo permitido: %1.',
  'Argument out of the allowed range: %1.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (105, '%ORA-018__%', NULL,
  'Data inválida ou fora do formato esperado.',
  'Fecha inválida o fuera del formato esperado.',
  'Invalid date, or a date not in the expected format.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (106, '%ORA-00904%', 'ORA-00904: "?([^":\n]*)',
  'Coluna inexistente: %1. Verifique o nome da coluna no comando.',
  'Columna inexistente: %1. Verifique el nombre de la columna en el comando.',
  'Column does not exist: %1. Check the column name in the statement.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (107, '%ORA-00932%', NULL,
  'Tipos de dados incompatíveis na expressão.',
  'Tipos de datos incompatibles en la expresión.',
  'Incompatible data types in the expression.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM, MENSAGEM_ES, MENSAGEM_EN) VALUES
 (108, '%ORA-0093_%', NULL,
  'Erro de sintaxe no comando SQL. Corrija o comando e tente de novo.',
  'Error de sintaxis en el comando SQL. Corrija el comando e intente de nuevo.',
  'Syntax error in the SQL statement. Correct the statement and try again.');
