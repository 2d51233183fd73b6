CREATE TABLE project_option (object_id INTEGER NOT NULL,parent_id INTEGER,          option_name VARCHAR NOT NULL,option_data RAW NOT NULL)
ALTER TABLE project_option ADD CONSTRAINT project_option_pk PRIMARY KEY (object_id)
ALTER TABLE project_option ADD CONSTRAINT project_option_fk1 FOREIGN KEY (parent_id) REFERENCES project_option (object_id)
COMMIT
